#ifndef VLFONTCOMBOBOX_H
#define VLFONTCOMBOBOX_H

#include <QComboBox>
#include <QFontDatabase>

class QModelIndex;

// The ribbon's font-family box: the system's families, each in its own face. It reports the
// popup row under the pointer and the pointer leaving the popup for the live preview, and turns
// the wheel only after the user clicked into it.
class VLFontComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QFontDatabase::WritingSystem writingSystem READ writingSystem WRITE setWritingSystem)
    Q_PROPERTY(FontFilters fontFilters READ fontFilters WRITE setFontFilters)
    Q_PROPERTY(QFont currentFont READ currentFont WRITE setCurrentFont NOTIFY currentFontChanged)
public:
    enum FontFilter {
        AllFonts = 0, ScalableFonts = 0x1, NonScalableFonts = 0x2, MonospacedFonts = 0x4, ProportionalFonts = 0x8
    };
    Q_DECLARE_FLAGS(FontFilters, FontFilter)
    Q_FLAG(FontFilters)

    explicit VLFontComboBox(QWidget *parent = nullptr);
    ~VLFontComboBox() override;

    QFont currentFont() const { return m_currentFont; }
    QFontDatabase::WritingSystem writingSystem() const;
    void setWritingSystem(QFontDatabase::WritingSystem system);
    FontFilters fontFilters() const { return m_filters; }
    void setFontFilters(FontFilters filters);
    bool isWheelAllowed() const { return m_wheelAllowed; }

    QSize sizeHint() const override;

public slots:
    void setCurrentFont(const QFont &font);
    void updateModel();

signals:
    void currentFontChanged(const QFont &font);
    void itemHovered(int row);
    void leavePupop();

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void currentChanged(const QString &text);
    void itemHover(const QModelIndex &index);
    void leavePupopMenu();

private:
    QFont m_currentFont;
    FontFilters m_filters = AllFonts;
    bool m_wheelAllowed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VLFontComboBox::FontFilters)

#endif
