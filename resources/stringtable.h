#pragma once
// The entries of the string table, sorted by id (a test checks the order).
//
// An entry belongs to every program unless it names the programs it belongs
// to; an id whose text differs between programs has one entry per text, each
// naming its programs, and no two entries of one id share a program.

constexpr unsigned kForKolv = 1u;
constexpr unsigned kForKolsek = 2u;
constexpr unsigned kForKolmark = 4u;
constexpr unsigned kForAllPrograms = kForKolv | kForKolsek | kForKolmark;

struct StringEntry {
    int id;
    const char* text;  // CP932 (this library is compiled with CP932 literals)
    unsigned programs = kForAllPrograms;
};

extern const StringEntry kStringTable[];
extern const int kStringTableSize;
