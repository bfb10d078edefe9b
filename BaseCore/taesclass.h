#ifndef TAESCLASS_H
#define TAESCLASS_H

#include "vlbasecore_export.h"

#include <QByteArray>

#include <cstddef>

class Aes;

// Encrypts whole buffers block by block with AES in ECB mode: the last block is filled
// with zeros and a trailer block records how many bytes were added.
// ECB without authentication hides neither patterns nor tampering: it is not for
// protecting secrets. No key is built in: until one is set, nothing is transformed.
class VLBASECORE_EXPORT TAesClass
{
public:
    TAesClass();
    // defaultKey is the configured default key (a setting; none is shipped); it must be 16 bytes.
    explicit TAesClass(const QByteArray &defaultKey);
    ~TAesClass();
    TAesClass(const TAesClass &) = delete;
    TAesClass &operator=(const TAesClass &) = delete;

    // Key sizes other than 16, 24 and 32 bytes leave no cipher set up and return false.
    bool InitializePrivateKey(int keySize, const unsigned char *keyBytes);
    bool hasKey() const { return m_aes != nullptr; }

    // Output must hold encryptedLength(length) bytes; returns that length, or 0.
    size_t OnAesEncrypt(const unsigned char *input, size_t length, unsigned char *output);
    // Output must hold length bytes; returns the length before encryption, or 0 when the
    // buffer is not a whole number of blocks or its trailer does not make sense.
    size_t OnAesUncrypt(const unsigned char *input, size_t length, unsigned char *output);

    static size_t encryptedLength(size_t length) { return (length / 16 + (length % 16 ? 1 : 0)) * 16 + 16; }

private:
    Aes *m_aes = nullptr;
};

#endif
