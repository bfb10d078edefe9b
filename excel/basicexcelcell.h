#ifndef BASICEXCELCELL_H
#define BASICEXCELCELL_H

#include "vlexcel_export.h"

#include <string>

namespace VlExcel {

// One worksheet cell: nothing, an integer, a number, an 8-bit text or a wide text.
class VLEXCEL_EXPORT BasicExcelCell
{
public:
    enum CellType { UNDEFINED = 0, INT = 1, DOUBLE = 2, STRING = 3, WSTRING = 4 };

    int Type() const { return m_type; }
    int GetInteger() const { return m_int; }
    double GetDouble() const { return m_double; }
    const char *GetString() const { return m_string.c_str(); }
    const wchar_t *GetWString() const { return m_wstring.c_str(); }

    void SetInteger(int value);
    void SetDouble(double value);
    void SetString(const char *text);
    void SetWString(const wchar_t *text);
    void EraseContents();

private:
    int m_type = UNDEFINED;
    int m_int = 0;
    double m_double = 0.0;
    std::string m_string;
    std::wstring m_wstring;
};

} // namespace VlExcel

#endif
