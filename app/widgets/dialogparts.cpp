#include "dialogparts.h"

#include "unitutil.h"

#include <QPushButton>

QPushButton *dialogButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(int(60 * UnitUtil::dpiScale96()));
    button->setFixedHeight(int(23 * UnitUtil::dpiScale96()));
    return button;
}

QString dialogTableStyle()
{
    return QStringLiteral("QTableWidget { border: none; outline: 0; }"
                          "QTableWidget::item { border: none; }"
                          "QTableWidget::item:hover { background: #d8e1f2; color: #3c3c3c; }"
                          "QTableWidget::item:selected { background: #bdc1cc; color: #3c3c3c; }"
                          "QHeaderView::section { background-color: rgb(241, 241, 241); border: 1px solid #bebebe;"
                          " border-left-color: transparent; }");
}
