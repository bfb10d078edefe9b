/*
 * Checks the block cipher Aes against published answers and the buffer class TAesClass against the
 * format it writes. That format is the data filled up with zeros to whole blocks, then one more
 * block whose first byte counts the bytes added. Aes is also used as a tool here, to read that
 * trailer or to forge one. A refused call must return 0 and leave the output alone, which is why
 * several buffers start out filled with 'x'.
 */
#include "aes.h"
#include "taesclass.h"

#include <QtTest>

class tst_Aes : public QObject
{
    Q_OBJECT
private slots:
    void knownAnswers_data();
    void knownAnswers();
    void unsupportedKeySizeTransformsNothing();
    void bufferLengths_data();
    void bufferLengths();
    void noKeyNoOutput();
    void rejectsBadLengths();
    void forgedTrailerGivesZero();
    void equalBlocksGiveEqualCiphertext();
};

static const QByteArray kPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// Gives the bytes 0, 1, 2 and so on; sizes 16, 24 and 32 are the keys that go with the published
// answers for kPlain.
static QByteArray keyOfSize(int size)
{
    QByteArray key;
    for (int i = 0; i < size; ++i)
        key.append(char(i));
    return key;
}

static const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

// data() detaches a shared array, so writing through this pointer does not change other copies.
// Either pointer holds only while its array lives and is not resized.
static unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

void tst_Aes::knownAnswers_data()
{
    QTest::addColumn<int>("keySize");
    QTest::addColumn<QByteArray>("cipher");
    // FIPS-197 Appendix C.1 to C.3.
    QTest::newRow("AES-128") << 16 << QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("AES-192") << 24 << QByteArray::fromHex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("AES-256") << 32 << QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
}

void tst_Aes::knownAnswers()
{
    QFETCH(int, keySize);
    QFETCH(QByteArray, cipher);
    const QByteArray key = keyOfSize(keySize);
    Aes aes(keySize, bytes(key));
    QVERIFY(aes.isValid());
    QByteArray out(16, '\0');
    aes.Cipher(bytes(kPlain), bytes(out));
    // Comparing the cipher text with the published value first matters: matching mistakes in both
    // directions would still pass a round trip.
    QCOMPARE(out.toHex(), cipher.toHex());
    QByteArray back(16, '\0');
    aes.InvCipher(bytes(out), bytes(back));
    QCOMPARE(back.toHex(), kPlain.toHex());
}

void tst_Aes::unsupportedKeySizeTransformsNothing()
{
    const QByteArray key = keyOfSize(20);
    // Sizes are in bytes, and 20 lies between the valid 16 and 24.
    Aes aes(20, bytes(key));
    QVERIFY(!aes.isValid());
    QByteArray out(16, 'x');
    aes.Cipher(bytes(kPlain), bytes(out));
    QCOMPARE(out, QByteArray(16, 'x'));

    TAesClass cipher;
    QVERIFY(!cipher.InitializePrivateKey(20, bytes(key)));
    QVERIFY(!cipher.hasKey());
}

void tst_Aes::bufferLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("encrypted");
    // An empty input still yields the trailer block. Five bytes are filled up to 16 and the
    // trailer makes 32; 21 bytes are filled up to 32 and give 48.
    QTest::newRow("empty") << 0 << 16;
    QTest::newRow("one block") << 16 << 32;
    QTest::newRow("five bytes") << 5 << 32;
    QTest::newRow("block and five") << 21 << 48;
    QTest::newRow("three blocks") << 48 << 64;
}

void tst_Aes::bufferLengths()
{
    QFETCH(int, length);
    QFETCH(int, encrypted);
    const QByteArray key = keyOfSize(24);
    TAesClass cipher;
    QVERIFY(cipher.InitializePrivateKey(24, bytes(key)));
    QByteArray input;
    // None of these bytes is zero at the lengths used, so data cannot be mistaken for filling.
    for (int i = 0; i < length; ++i)
        input.append(char(i * 7 + 1));
    QByteArray output(encrypted, '\0');
    QCOMPARE(int(TAesClass::encryptedLength(size_t(length))), encrypted);
    QCOMPARE(int(cipher.OnAesEncrypt(bytes(input), size_t(length), bytes(output))), encrypted);

    // The trailer counts the added bytes: 16 for whole blocks, else 32 less the rest.
    Aes aes(24, bytes(key));
    QByteArray trailer(16, '\0');
    // Blocks are encrypted independently, so the last one can be decrypted by itself. For 5 bytes
    // its count is 27: 11 of filling and 16 of trailer.
    aes.InvCipher(bytes(output) + encrypted - 16, bytes(trailer));
    QCOMPARE(int(quint8(trailer.at(0))), length % 16 == 0 ? 16 : 32 - length % 16);
    QCOMPARE(trailer.mid(1), QByteArray(15, '\0'));

    QByteArray plain(encrypted, '\0');
    QCOMPARE(int(cipher.OnAesUncrypt(bytes(output), size_t(encrypted), bytes(plain))), length);
    QCOMPARE(plain.left(length), input);
    // The filling is written to the output too, though the returned length leaves it out. For 5
    // bytes these are the 11 zeros after the data, so the output needs room for whole blocks.
    QCOMPARE(plain.mid(length, encrypted - 16 - length), QByteArray(encrypted - 16 - length, '\0'));
}

void tst_Aes::noKeyNoOutput()
{
    TAesClass cipher;
    QByteArray output(32, 'x');
    QCOMPARE(cipher.OnAesEncrypt(bytes(kPlain), 16, bytes(output)), size_t(0));
    QCOMPARE(cipher.OnAesUncrypt(bytes(output), 32, bytes(output)), size_t(0));
    QCOMPARE(output, QByteArray(32, 'x'));

    // A configured default key must be exactly 16 bytes; an empty setting gives no cipher.
    QVERIFY(!TAesClass(QByteArray()).hasKey());
    QVERIFY(!TAesClass(keyOfSize(15)).hasKey());
    QVERIFY(TAesClass(keyOfSize(16)).hasKey());

    TAesClass keyed(keyOfSize(16));
    // A null output is refused even when a key is set.
    QCOMPARE(keyed.OnAesEncrypt(bytes(kPlain), 16, nullptr), size_t(0));
}

void tst_Aes::rejectsBadLengths()
{
    TAesClass cipher(keyOfSize(16));
    QByteArray input(32, 'a');
    QByteArray output(32, 'x');
    // 20 is not a whole number of blocks, and an empty buffer has no trailer.
    QCOMPARE(cipher.OnAesUncrypt(bytes(input), 20, bytes(output)), size_t(0));
    QCOMPARE(cipher.OnAesUncrypt(bytes(input), 0, bytes(output)), size_t(0));
    QCOMPARE(output, QByteArray(32, 'x'));
}

void tst_Aes::forgedTrailerGivesZero()
{
    const QByteArray key = keyOfSize(16);
    Aes aes(16, bytes(key));
    TAesClass cipher(key);
    // Encryption writes counts from 16 to 31. Here 0 and 15 are less than the trailer itself, 32
    // would mean a whole block of filling, and 200 exceeds the buffer.
    for (quint8 count : {quint8(0), quint8(15), quint8(32), quint8(200)}) {
        QByteArray trailer(16, '\0');
        trailer[0] = char(count);
        QByteArray forged(32, '\0');
        // Encrypting the trailer with the same key makes it decrypt to exactly the chosen count,
        // so the refusal must come from checking that count.
        aes.Cipher(bytes(trailer), bytes(forged) + 16);
        QByteArray output(32, 'x');
        QCOMPARE(cipher.OnAesUncrypt(bytes(forged), 32, bytes(output)), size_t(0));
        QCOMPARE(output, QByteArray(32, 'x'));
    }
    // A count of 20 fits a 32-byte buffer but not a lone 16-byte trailer.
    QByteArray trailer(16, '\0');
    trailer[0] = char(20);
    QByteArray lone(16, '\0');
    aes.Cipher(bytes(trailer), bytes(lone));
    QByteArray output(16, '\0');
    // Taking 20 from 16 would go below zero, which in an unsigned size becomes a huge length.
    QCOMPARE(cipher.OnAesUncrypt(bytes(lone), 16, bytes(output)), size_t(0));
}

void tst_Aes::equalBlocksGiveEqualCiphertext()
{
    TAesClass cipher(keyOfSize(16));
    const QByteArray input = kPlain + kPlain;
    QByteArray output(48, '\0');
    // Two blocks of data and the trailer make 48.
    QCOMPARE(cipher.OnAesEncrypt(bytes(input), 32, bytes(output)), size_t(48));
    // No block depends on its neighbour or its position, so a repeated block shows as a repeat,
    // and the first one equals the AES-128 known answer.
    QCOMPARE(output.mid(0, 16), output.mid(16, 16));
    QCOMPARE(output.left(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

QTEST_GUILESS_MAIN(tst_Aes)
#include "tst_aes.moc"
