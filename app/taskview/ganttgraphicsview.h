#ifndef GANTTGRAPHICSVIEW_H
#define GANTTGRAPHICSVIEW_H

#include <QAbstractScrollArea>

class VLDocument;

// The Gantt chart: a two-tier timescale over the bars of the document's visible tasks.
class GanttGraphicsView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GanttGraphicsView(QWidget *parent = nullptr);

    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLDocument *m_document = nullptr;
};

#endif
