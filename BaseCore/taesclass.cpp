/*
 * Both directions share one layout: the data blocks, then an encrypted trailer whose count covers
 * the zero filling and the trailer itself. Decryption subtracts that count from the buffer length.
 * The object owns its Aes and replaces it whole when a key is set.
 */
#include "taesclass.h"

#include "aes.h"

#include <cstring>

namespace {

const size_t kBlock = 16;

void writeCount(unsigned char *block, quint64 count)
{
    std::memset(block, 0, kBlock);
    // Lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<unsigned char>(count >> (8 * i));
}

quint64 readCount(const unsigned char *block)
{
    quint64 count = 0;
    for (int i = 0; i < 8; ++i)
        count |= quint64(block[i]) << (8 * i);
    return count;
}

} // namespace

TAesClass::TAesClass() = default;

TAesClass::TAesClass(const QByteArray &defaultKey)
{
    if (defaultKey.size() == 16)
        InitializePrivateKey(16, reinterpret_cast<const unsigned char *>(defaultKey.constData()));
}

TAesClass::~TAesClass()
{
    delete m_aes;
}

bool TAesClass::InitializePrivateKey(int keySize, const unsigned char *keyBytes)
{
    // The old cipher goes before the checks, so a rejected key also leaves the object without one.
    delete m_aes;
    m_aes = nullptr;
    if (!keyBytes || (keySize != 16 && keySize != 24 && keySize != 32))
        return false;
    m_aes = new Aes(keySize, keyBytes);
    return true;
}

size_t TAesClass::OnAesEncrypt(const unsigned char *input, size_t length, unsigned char *output)
{
    if (!output || !m_aes || (!input && length > 0))
        return 0;
    const size_t full = length / kBlock;
    const size_t rest = length % kBlock;
    for (size_t i = 0; i < full; ++i)
        m_aes->Cipher(input + i * kBlock, output + i * kBlock);
    size_t written = full * kBlock;
    if (rest != 0) {
        unsigned char last[kBlock] = {};
        std::memcpy(last, input + written, rest);
        m_aes->Cipher(last, output + written);
        written += kBlock;
    }
    unsigned char trailer[kBlock];
    // For 20 bytes, rest is 4 and the count is 32 - 4 = 28: 12 zeros plus the trailer. The output
    // is 48 bytes, and 48 - 28 gives 20 again.
    writeCount(trailer, rest == 0 ? kBlock : 2 * kBlock - rest);
    m_aes->Cipher(trailer, output + written);
    return written + kBlock;
}

size_t TAesClass::OnAesUncrypt(const unsigned char *input, size_t length, unsigned char *output)
{
    if (!output || !input || !m_aes || length == 0 || length % kBlock != 0)
        return 0;
    // Check the trailer before writing anything: a damaged or forged count must not
    // make the caller read past its data.
    unsigned char trailer[kBlock];
    m_aes->InvCipher(input + length - kBlock, trailer);
    const quint64 count = readCount(trailer);
    // The count is 16 when nothing was filled in and at most 31, when one byte was left over.
    if (count < kBlock || count > 2 * kBlock - 1 || count > length)
        return 0;
    // Stops before the last block, which is already decrypted in trailer.
    for (size_t offset = 0; offset + kBlock < length; offset += kBlock)
        m_aes->InvCipher(input + offset, output + offset);
    std::memcpy(output + length - kBlock, trailer, kBlock);
    return length - static_cast<size_t>(count);
}
