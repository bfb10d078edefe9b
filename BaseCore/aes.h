#ifndef AES_H
#define AES_H

#include "vlbasecore_export.h"

#include <cstdint>

// The AES block cipher of FIPS-197 for 128-, 192- and 256-bit keys, one 16-byte block
// at a time. Other key sizes give a cipher that is not valid and transforms nothing.
class VLBASECORE_EXPORT Aes
{
public:
    Aes();
    Aes(int keySize, const unsigned char *keyBytes);
    ~Aes();

    bool isValid() const { return Nk != 0; }
    void Cipher(const unsigned char *input, unsigned char *output);
    void InvCipher(const unsigned char *input, unsigned char *output);

private:
    void SetNbNkNr(int keySize);
    void KeyExpansion();
    static void RotWord(unsigned char *word);
    static void SubWord(unsigned char *word);
    void AddRoundKey(int round);
    void SubBytes();
    void InvSubBytes();
    void ShiftRows();
    void InvShiftRows();
    void MixColumns();
    void InvMixColumns();
    void loadState(const unsigned char *input);
    void storeState(unsigned char *output) const;

    static unsigned char gfmultby01(unsigned char b);
    static unsigned char gfmultby02(unsigned char b);
    static unsigned char gfmultby03(unsigned char b);
    static unsigned char gfmultby09(unsigned char b);
    static unsigned char gfmultby0b(unsigned char b);
    static unsigned char gfmultby0d(unsigned char b);
    static unsigned char gfmultby0e(unsigned char b);

    unsigned char State[4][4] = {};
    int Nb = 4;
    int Nk = 0;
    int Nr = 0;
    unsigned char key[32] = {};
    unsigned char w[240] = {};
};

#endif
