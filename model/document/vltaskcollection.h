#ifndef VLTASKCOLLECTION_H
#define VLTASKCOLLECTION_H

#include "vlganttmodule_export.h"

class VLDocument;

// The document's timeline scale: time range, tick lists and time <-> chart position.
class VLGANTTMODULE_EXPORT VLTaskCollection
{
public:
    explicit VLTaskCollection(VLDocument *doc);
    ~VLTaskCollection();
    VLTaskCollection(const VLTaskCollection &) = delete;
    VLTaskCollection &operator=(const VLTaskCollection &) = delete;

    VLDocument *document = nullptr;

    // Day-off snapping of starts and finishes; dayScale tells whether t is on the day scale.
    static int continuousDayOff(VLDocument *doc, unsigned int t);
    static unsigned int lessThanMaximum(unsigned int start, unsigned int finish);
    static unsigned int moveForwarstartOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int moveBackOneDayStartOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int addFinishOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
    static unsigned int reduceFinishOnDayOff(VLDocument *doc, unsigned int t, bool dayScale);
};

#endif
