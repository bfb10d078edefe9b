/*
 * The substitution tables are computed at compile time, and the keyed constructor expands the key
 * into w, which holds Nr + 1 round keys of 16 bytes each. Cipher and InvCipher load a block into
 * State, run the round steps on it in place and store the result, so input and output may be the
 * same buffer. Both directions read the same schedule, InvCipher from the last round key back to
 * the first. State belongs to the object, so one object can work on only one block at a time.
 */
#include "aes.h"

#include <array>
#include <cstring>

namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr unsigned char xtime(unsigned char x)
{
    // Doubling in GF(2^8): a bit shifted out of the top is folded back in with 0x1b. So 0x57 gives
    // 0xae, and 0xae gives 0x15c ^ 0x1b, cut to 0x47.
    return static_cast<unsigned char>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

constexpr unsigned char gmul(unsigned char a, unsigned char b)
{
    // Shift-and-add multiplication with XOR as the addition: 0x57 times 0x03 is 0x57 ^ 0xae =
    // 0xf9.
    unsigned char p = 0;
    for (int i = 0; i < 8; ++i) {
        if (b & 1)
            p ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return p;
}

// Multiplicative inverse in GF(2^8) as a^254 (0 maps to 0).
constexpr unsigned char ginverse(unsigned char a)
{
    unsigned char result = 1;
    unsigned char base = a;
    // 254 is 11111110 in binary, so the squares a^2, a^4 up to a^128 are multiplied together and a
    // itself is left out.
    for (int e = 254; e > 0; e >>= 1) {
        if (e & 1)
            result = gmul(result, base);
        base = gmul(base, base);
    }
    return a == 0 ? 0 : result;
}

constexpr unsigned char rotl8(unsigned char x, int n)
{
    return static_cast<unsigned char>((x << n) | (x >> (8 - n)));
}

// The S-box is built at compile time from its definition: inverse, then the affine map.
constexpr ByteTable makeSbox()
{
    ByteTable box{};
    for (int i = 0; i < 256; ++i) {
        const unsigned char b = ginverse(static_cast<unsigned char>(i));
        box[i] = static_cast<unsigned char>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
    }
    return box;
}

constexpr ByteTable makeInverse(const ByteTable &box)
{
    ByteTable inverse{};
    // The S-box holds each byte value once, so every slot of the inverse gets filled.
    for (int i = 0; i < 256; ++i)
        inverse[box[i]] = static_cast<unsigned char>(i);
    return inverse;
}

constexpr ByteTable Sbox = makeSbox();
constexpr ByteTable iSbox = makeInverse(Sbox);
static_assert(Sbox[0x00] == 0x63 && Sbox[0x53] == 0xed && iSbox[0x63] == 0x00, "S-box of FIPS-197");

// Indexed by row / Nk, which starts at 1, so entry 0 is not read. The first bytes double by xtime,
// hence 0x1b after 0x80. A 16-byte key goes furthest: word 40 uses entry 10.
constexpr unsigned char Rcon[11][4] = {
    {0x00, 0, 0, 0}, {0x01, 0, 0, 0}, {0x02, 0, 0, 0}, {0x04, 0, 0, 0}, {0x08, 0, 0, 0}, {0x10, 0, 0, 0},
    {0x20, 0, 0, 0}, {0x40, 0, 0, 0}, {0x80, 0, 0, 0}, {0x1b, 0, 0, 0}, {0x36, 0, 0, 0}};

} // namespace

Aes::Aes() = default;

Aes::Aes(int keySize, const unsigned char *keyBytes)
{
    // Must come first: isValid() reads the Nk set here, and only 16, 24 or 32 pass it, so the copy
    // below fits into key.
    SetNbNkNr(keySize);
    if (!isValid() || !keyBytes)
        return;
    std::memcpy(key, keyBytes, static_cast<size_t>(keySize));
    KeyExpansion();
}

Aes::~Aes()
{
    // Leave no key material behind in freed memory.
    std::memset(key, 0, sizeof key);
    std::memset(w, 0, sizeof w);
}

void Aes::SetNbNkNr(int keySize)
{
    // Nk is the key length in 4-byte words and Nr is Nk + 6. Nk = 0 is the mark that isValid()
    // tests.
    Nb = 4;
    switch (keySize) {
    case 16: Nk = 4; Nr = 10; break;
    case 24: Nk = 6; Nr = 12; break;
    case 32: Nk = 8; Nr = 14; break;
    default: Nk = 0; Nr = 0; break;
    }
}

void Aes::RotWord(unsigned char *word)
{
    const unsigned char first = word[0];
    word[0] = word[1];
    word[1] = word[2];
    word[2] = word[3];
    word[3] = first;
}

void Aes::SubWord(unsigned char *word)
{
    for (int i = 0; i < 4; ++i)
        word[i] = Sbox[word[i]];
}

void Aes::KeyExpansion()
{
    std::memcpy(w, key, static_cast<size_t>(4 * Nk));
    // Counts 4-byte words, not bytes. A 32-byte key needs 4 * 15 = 60 words, which fill the 240
    // bytes of w exactly.
    for (int row = Nk; row < Nb * (Nr + 1); ++row) {
        unsigned char temp[4];
        std::memcpy(temp, w + 4 * (row - 1), 4);
        if (row % Nk == 0) {
            RotWord(temp);
            SubWord(temp);
            for (int i = 0; i < 4; ++i)
                temp[i] ^= Rcon[row / Nk][i];
        } else if (Nk > 6 && row % Nk == 4) {
            // Reached only with 32-byte keys, at words 12, 20, 28 and so on, halfway between two
            // Rcon steps.
            SubWord(temp);
        }
        for (int i = 0; i < 4; ++i)
            w[4 * row + i] = static_cast<unsigned char>(w[4 * (row - Nk) + i] ^ temp[i]);
    }
}

void Aes::AddRoundKey(int round)
{
    // Word c of the round key goes onto column c. XOR undoes itself, so encryption and decryption
    // share this step.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            State[r][c] ^= w[round * 16 + c * 4 + r];
    }
}

void Aes::SubBytes()
{
    for (auto &row : State) {
        for (unsigned char &b : row)
            b = Sbox[b];
    }
}

void Aes::InvSubBytes()
{
    for (auto &row : State) {
        for (unsigned char &b : row)
            b = iSbox[b];
    }
}

void Aes::ShiftRows()
{
    // Row r turns left by r places and row 0 stays. The copy in temp keeps values that are still
    // to be read from being overwritten.
    for (int r = 1; r < 4; ++r) {
        unsigned char temp[4];
        for (int c = 0; c < 4; ++c)
            temp[c] = State[r][(c + r) % 4];
        std::memcpy(State[r], temp, 4);
    }
}

void Aes::InvShiftRows()
{
    for (int r = 1; r < 4; ++r) {
        unsigned char temp[4];
        for (int c = 0; c < 4; ++c)
            temp[(c + r) % 4] = State[r][c];
        std::memcpy(State[r], temp, 4);
    }
}

void Aes::MixColumns()
{
    for (int c = 0; c < 4; ++c) {
        // Each new byte depends on all four old ones, so the column is saved before its first byte
        // changes.
        const unsigned char s0 = State[0][c], s1 = State[1][c], s2 = State[2][c], s3 = State[3][c];
        State[0][c] = gfmultby02(s0) ^ gfmultby03(s1) ^ gfmultby01(s2) ^ gfmultby01(s3);
        State[1][c] = gfmultby01(s0) ^ gfmultby02(s1) ^ gfmultby03(s2) ^ gfmultby01(s3);
        State[2][c] = gfmultby01(s0) ^ gfmultby01(s1) ^ gfmultby02(s2) ^ gfmultby03(s3);
        State[3][c] = gfmultby03(s0) ^ gfmultby01(s1) ^ gfmultby01(s2) ^ gfmultby02(s3);
    }
}

void Aes::InvMixColumns()
{
    for (int c = 0; c < 4; ++c) {
        const unsigned char s0 = State[0][c], s1 = State[1][c], s2 = State[2][c], s3 = State[3][c];
        // These factors form the inverse of the matrix in MixColumns, so applying both restores
        // the column.
        State[0][c] = gfmultby0e(s0) ^ gfmultby0b(s1) ^ gfmultby0d(s2) ^ gfmultby09(s3);
        State[1][c] = gfmultby09(s0) ^ gfmultby0e(s1) ^ gfmultby0b(s2) ^ gfmultby0d(s3);
        State[2][c] = gfmultby0d(s0) ^ gfmultby09(s1) ^ gfmultby0e(s2) ^ gfmultby0b(s3);
        State[3][c] = gfmultby0b(s0) ^ gfmultby0d(s1) ^ gfmultby09(s2) ^ gfmultby0e(s3);
    }
}

unsigned char Aes::gfmultby01(unsigned char b) { return b; }
unsigned char Aes::gfmultby02(unsigned char b) { return xtime(b); }
unsigned char Aes::gfmultby03(unsigned char b) { return gmul(b, 0x03); }
unsigned char Aes::gfmultby09(unsigned char b) { return gmul(b, 0x09); }
unsigned char Aes::gfmultby0b(unsigned char b) { return gmul(b, 0x0b); }
unsigned char Aes::gfmultby0d(unsigned char b) { return gmul(b, 0x0d); }
unsigned char Aes::gfmultby0e(unsigned char b) { return gmul(b, 0x0e); }

void Aes::loadState(const unsigned char *input)
{
    // The block fills State column by column: byte 5 lands in row 1, column 1. storeState must use
    // the same mapping.
    for (int i = 0; i < 16; ++i)
        State[i % 4][i / 4] = input[i];
}

void Aes::storeState(unsigned char *output) const
{
    for (int i = 0; i < 16; ++i)
        output[i] = State[i % 4][i / 4];
}

void Aes::Cipher(const unsigned char *input, unsigned char *output)
{
    if (!isValid() || !input || !output)
        return;
    loadState(input);
    AddRoundKey(0);
    for (int round = 1; round < Nr; ++round) {
        SubBytes();
        ShiftRows();
        MixColumns();
        AddRoundKey(round);
    }
    // The last round has no MixColumns, so it stays outside the loop.
    SubBytes();
    ShiftRows();
    AddRoundKey(Nr);
    storeState(output);
}

void Aes::InvCipher(const unsigned char *input, unsigned char *output)
{
    if (!isValid() || !input || !output)
        return;
    loadState(input);
    AddRoundKey(Nr);
    for (int round = Nr - 1; round >= 1; --round) {
        InvShiftRows();
        InvSubBytes();
        // The steps of Cipher are undone in reverse, so the round key comes off before the columns
        // are unmixed. Swapping the two would need a differently prepared key schedule.
        AddRoundKey(round);
        InvMixColumns();
    }
    InvShiftRows();
    InvSubBytes();
    AddRoundKey(0);
    storeState(output);
}
