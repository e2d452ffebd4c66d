#pragma once
// The entries of the string table, sorted by id (a test checks the order).

struct StringEntry {
    int id;
    const char* text;  // CP932 (this library is compiled with CP932 literals)
};

extern const StringEntry kStringTable[];
extern const int kStringTableSize;
