#ifndef VLPRINTCONFIG_H
#define VLPRINTCONFIG_H

#include "vlganttmodule_export.h"

#include <QString>

class QDomElement;

// The document's page and print settings: orientation, fitting or zoom, margins, paper.
class VLGANTTMODULE_EXPORT VLPrintConfig
{
public:
    VLPrintConfig();
    VLPrintConfig(const VLPrintConfig &other) = default;
    VLPrintConfig &operator=(const VLPrintConfig &other);

    // Appends a "PrintSetup" element to printCfg; false flags are left out.
    void saveTo(QDomElement &printCfg) const;
    // Reads the first "PrintSetup" child; missing attributes keep their values.
    void parse(const QDomElement &printCfg);
    QString paperSize() const;

    bool portrait = false;
    bool fittoSheet = true;
    bool background = true;
    bool toggle = false;
    int zoom = 100;
    unsigned short hSheet = 1;
    unsigned short vSheet = 1;
    double left = 20.0;      // 96-dpi pixels
    double top = 20.0;       // 96-dpi pixels
    double width = 210.0;    // in unit
    double height = 297.0;   // in unit
    int unit = 1;            // length-unit id, 1 = millimetre
};

#endif
