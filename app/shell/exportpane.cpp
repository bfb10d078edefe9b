/*
 * Builds the common layout of an export pane around a button supplied by the derived class. The
 * constructor looks for the host in the parent, and buildPane() later stacks heading, line,
 * description and button from top to bottom.
 */
#include "exportpane.h"

#include "line.h"
#include "exporthost.h"
#include "stylebutton.h"
#include "unitutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
int px(double value)
{
    // The fraction is cut off: 110 at a scale of 1.25 gives 137.
    return int(value * UnitUtil::dpiScale96());
}
} // namespace

// The cast yields null for a null parent or one that is no ExportHost, so mainWindow() can return
// null.
ExportPane::ExportPane(QWidget *parent)
    : QWidget(parent)
    , m_mainWindow(dynamic_cast<ExportHost *>(parent))
{
}

ExportPane::~ExportPane() = default;

// Call it once per pane, since a widget accepts only one layout, and with a button that is not
// null.
void ExportPane::buildPane(const QString &heading, const QString &description, StyleButton *button)
{
    auto *title = new QLabel(heading, this);
    title->setFixedHeight(px(18));
    title->setAlignment(Qt::AlignBottom);
    auto *line = new Line(this);
    line->m_lineStyle = Line::HorizontalDashed;
    line->setMinimumSize(px(210), 1);
    auto *content = new QWidget(this);
    content->setMinimumHeight(px(600));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(25);
    auto *text = new QLabel(description, content);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(11);
    button->setParent(content);
    button->setFixedSize(px(110), px(90));
    row->addWidget(button);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(7);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addSpacing(px(5));
    layout->addWidget(content);
    layout->addStretch();
}
