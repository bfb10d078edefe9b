#ifndef SIZECOMBOBOX_H
#define SIZECOMBOBOX_H

#include <QComboBox>

class QModelIndex;

// The font-size box: reports the row under the pointer in its popup and the pointer leaving the
// popup, so the owner can preview a size before it is chosen.
class SizeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SizeComboBox(QWidget *parent = nullptr);
    ~SizeComboBox() override;

signals:
    void leavePupop();
    void itemHovered(int row);

private slots:
    void leavePupopView();
    void itemHover(const QModelIndex &index);
};

#endif
