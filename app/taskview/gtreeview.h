#ifndef GTREEVIEW_H
#define GTREEVIEW_H

#include <QAbstractScrollArea>

class VLDocument;

// The task table: one row per visible task, rows at the document's row positions under a
// header as tall as the chart's timescale, so both views line up row for row.
class GtTreeView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GtTreeView(QWidget *parent = nullptr);

    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLDocument *m_document = nullptr;
};

#endif
