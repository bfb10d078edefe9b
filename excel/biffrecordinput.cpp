#include "biffrecordinput.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <QtGlobal>

namespace VlExcel {

namespace {
constexpr gsf_off_t kMaxStreamSize = 256 * 1024 * 1024;
constexpr gsf_off_t kCheckChunk = 64 * 1024;

// Whether every byte of the stream can be read, a chunk at a time.
bool readsThrough(GsfInput *book)
{
    const gsf_off_t size = gsf_input_size(book);
    for (gsf_off_t done = 0; done < size; done += kCheckChunk) {
        if (!gsf_input_read(book, size_t(qMin(kCheckChunk, size - done)), nullptr))
            return false;
    }
    return !gsf_input_seek(book, 0, G_SEEK_SET);
}
} // namespace

BiffRecordInput::~BiffRecordInput()
{
    if (m_book)
        g_object_unref(m_book);
}

bool BiffRecordInput::open(const char *path, std::string &error)
{
    gsf_init();
    GError *gerr = nullptr;
    GsfInput *file = path ? gsf_input_stdio_new(path, &gerr) : nullptr;
    if (gerr)
        g_error_free(gerr);
    if (!file) {
        error = "the file cannot be read";
        return false;
    }
    GsfInfile *ole = gsf_infile_msole_new(file, &gerr);
    if (gerr)
        g_error_free(gerr);
    g_object_unref(file);
    if (!ole) {
        error = "not an Excel 97-2003 workbook";
        return false;
    }
    m_book = gsf_infile_child_by_name(ole, "Workbook");
    if (!m_book)
        m_book = gsf_infile_child_by_name(ole, "Book");
    // The stream keeps the compound file it comes from.
    g_object_unref(ole);
    const gsf_off_t size = m_book ? gsf_input_size(m_book) : 0;
    if (size <= 0 || size > kMaxStreamSize || !readsThrough(m_book)) {
        error = "the file holds no workbook";
        return false;
    }
    m_ended = false;
    error.clear();
    return true;
}

bool BiffRecordInput::seek(quint32 offset)
{
    m_unread = false;
    m_ended = !m_book || gsf_off_t(offset) >= gsf_input_size(m_book) || gsf_input_seek(m_book, offset, G_SEEK_SET);
    return !m_ended;
}

bool BiffRecordInput::next()
{
    if (m_unread) {
        m_unread = false;
        return true;
    }
    guint8 head[4];
    if (m_ended || !m_book || !gsf_input_read(m_book, 4, head)) {
        m_ended = true;
        return false;
    }
    m_type = quint16(head[0] | (head[1] << 8));
    const int len = head[2] | (head[3] << 8);
    m_data.resize(len);
    // A record cut short ends the stream there, whatever follows.
    m_ended = len > 0 && !gsf_input_read(m_book, size_t(len), reinterpret_cast<guint8 *>(m_data.data()));
    return !m_ended;
}

} // namespace VlExcel
