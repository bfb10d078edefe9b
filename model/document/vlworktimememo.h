#ifndef VLWORKTIMEMEMO_H
#define VLWORKTIMEMEMO_H

#include "vlganttmodule_export.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVector>

class VLDocument;

// Remembered results of the working-time arithmetic that a move asks for again and again (tasks
// on the same dates). Every use compares the document's working week and periods, its
// exceptions (by VLDocument::calendarStamp and their number) and the local zone with the ones
// the results were computed for, and forgets them all on any difference, so a result is only
// ever reused for the same inputs. One memo per thread.
class VLGANTTMODULE_EXPORT VLWorkTimeMemo
{
public:
    // Off: every call computes (the reference the remembered results must match).
    static void setEnabled(bool on);
    static bool enabled();

    // The memo for doc's current working time, or nullptr when off.
    static VLWorkTimeMemo *forDocument(const VLDocument *doc);

    bool findDuration(unsigned int start, unsigned int finish, unsigned int unit, unsigned int *out) const;
    void keepDuration(unsigned int start, unsigned int finish, unsigned int unit, unsigned int value);
    bool findMove(unsigned int from, double amount, unsigned int unit, unsigned int *out) const;
    void keepMove(unsigned int from, double amount, unsigned int unit, unsigned int value);
    // The day-off snapping of starts and finishes; kind tells the four apart.
    enum SnapKind { ForwardStart, BackStart, AddFinish, ReduceFinish };
    bool findSnap(SnapKind kind, unsigned int t, bool dayScale, unsigned int *out) const;
    void keepSnap(SnapKind kind, unsigned int t, bool dayScale, unsigned int value);

private:
    struct Period {
        unsigned int start;
        unsigned int finish;
        bool present; // a null entry still counts where first and last are read
        bool operator==(const Period &o) const
        {
            return start == o.start && finish == o.finish && present == o.present;
        }
    };
    bool sameInputs(const VLDocument *doc, quint64 zone) const;
    void takeInputs(const VLDocument *doc, quint64 zone);
    void forget();

    bool m_valid = false;
    quint64 m_zone = 0;
    bool m_week[7] = {};
    bool m_hasCollection = false;
    QVector<Period> m_periods;
    quint64 m_calendarStamp = 0;
    int m_exceptionCount = -1;
    // Keyed by start and finish (or from) in one number and the unit (and the amount's bits).
    QHash<QPair<quint64, quint64>, unsigned int> m_durations;
    QHash<QPair<quint64, quint64>, unsigned int> m_moves;
    QHash<quint64, unsigned int> m_snaps; // t, day scale and kind in one number
};

#endif
