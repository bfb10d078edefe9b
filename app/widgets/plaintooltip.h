#ifndef PLAINTOOLTIP_H
#define PLAINTOOLTIP_H

#include <QString>

// A text of the user's (a task or resource name, a note, an e-mail address) as a tooltip shows
// it: as plain text, never read as markup. Empty stays empty, so no tooltip shows.
QString plainToolTip(const QString &text);

#endif
