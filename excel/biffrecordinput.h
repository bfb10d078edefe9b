#ifndef BIFFRECORDINPUT_H
#define BIFFRECORDINPUT_H

#include <QByteArray>

#include <string>

typedef struct _GsfInput GsfInput;

namespace VlExcel {

// The records of the "Workbook" (or older "Book") stream of an OLE compound file, read one
// at a time, so neither the file nor the stream is ever held whole.
class BiffRecordInput
{
public:
    BiffRecordInput() = default;
    ~BiffRecordInput();
    BiffRecordInput(const BiffRecordInput &) = delete;
    BiffRecordInput &operator=(const BiffRecordInput &) = delete;

    // path is in the file system's encoding.
    // Opens the stream at its start; false, with error, when the file holds none that reads
    // through to its end.
    bool open(const char *path, std::string &error);
    // Goes to the record at offset bytes into the stream.
    bool seek(quint32 offset);
    // Reads the next record; false at the stream's end or where a record would pass it, and
    // from then on until the next seek.
    bool next();
    // The next call to next() gives the current record again.
    void unread() { m_unread = true; }

    quint16 type() const { return m_type; }
    const QByteArray &data() const { return m_data; }

private:
    GsfInput *m_book = nullptr;
    quint16 m_type = 0;
    QByteArray m_data;
    bool m_unread = false;
    bool m_ended = true;
};

} // namespace VlExcel

#endif
