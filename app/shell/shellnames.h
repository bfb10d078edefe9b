#ifndef SHELLNAMES_H
#define SHELLNAMES_H

// Fills the library's name tables (column titles, undo step names, resource types, workbook
// titles) with the texts of the running language.
class ShellNames
{
public:
    static void fill();
};

#endif
