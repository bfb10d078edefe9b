#include "basicexcelcell.h"

namespace VlExcel {

void BasicExcelCell::SetInteger(int value)
{
    EraseContents();
    m_type = INT;
    m_int = value;
}

void BasicExcelCell::SetDouble(double value)
{
    EraseContents();
    m_type = DOUBLE;
    m_double = value;
}

void BasicExcelCell::SetString(const char *text)
{
    EraseContents();
    m_type = STRING;
    m_string = text ? text : "";
}

void BasicExcelCell::SetWString(const wchar_t *text)
{
    EraseContents();
    m_type = WSTRING;
    m_wstring = text ? text : L"";
}

void BasicExcelCell::EraseContents()
{
    m_type = UNDEFINED;
    m_int = 0;
    m_double = 0.0;
    m_string.clear();
    m_wstring.clear();
}

} // namespace VlExcel
