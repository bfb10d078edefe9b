/*
 * Both log functions load the switch on first use, drop empty texts and pass one finished line
 * with a time stamp to save(). save() itself does not look at the switch, so a direct call writes
 * even when logging is off.
 */
#include "runinglog.h"

#include "vlfilepathmanager.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

bool RuningLog::s_inited = false;
bool RuningLog::s_log = false;

namespace {

// One entry stays one line, whatever the caller's text holds.
QString oneLine(QString text)
{
    // Pairs go first, so that a Windows line end becomes one space instead of two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

void RuningLog::init()
{
    if (s_inited)
        return;
    // Set before loading, so a log call made during the load returns at once, and a missing file
    // is not tried again.
    s_inited = true;
    QDomDocument doc;
    if (!VLFilePathManager::loadXmlFile(doc, VLFilePathManager::configPath(QStringLiteral("runingconfig.xml"))))
        return;
    const QDomElement first = doc.firstChildElement();
    // The comparison is exact: "true" or "1" leaves the log off.
    if (first.attribute(QStringLiteral("Log")) == QLatin1String("TRUE"))
        s_log = true;
}

void RuningLog::log(const QString &text)
{
    init();
    if (!s_log || text.isEmpty())
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-M-d hh:mm:ss:zzz "));
    save(stamp + oneLine(text));
}

void RuningLog::errorLog(const QString &text)
{
    init();
    if (!s_log || text.isEmpty())
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-M-d hh:mm:ss "));
    save(stamp + QLatin1String("[error] ") + oneLine(text));
}

// Opened and closed per line, so the lines written survive a crash.
void RuningLog::save(const QString &line)
{
    const QString path = VLFilePathManager::configPath(QStringLiteral("runinglog.xml"));
    // An empty path means the folder could not be found or created; the line is then dropped
    // silently.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << line << '\n';
    out.flush();
    file.close();
}
