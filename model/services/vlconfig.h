#ifndef VLCONFIG_H
#define VLCONFIG_H

#include "vlganttmodule_export.h"
#include "vlrecentfilemanager.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;

// The application settings: one instance per process, VLDocument::s_config, kept in "settings.xml".
class VLGANTTMODULE_EXPORT VLConfig
{
public:
    enum FormatMark : unsigned int { MarkDateFormat = 0x1, MarkCurrencyUnit = 0x2, MarkTimeFormat = 0x4 };
    enum OptionFlag : unsigned int { OptAntiAlias = 0x2, OptCheckUpdate = 0x4, OptRecovery = 0x8 };

    // Copies are whole: every setting, the library list and the recent files with them.
    VLConfig();

    void saveTo(QDomElement &parent) const;
    bool loadFrom(QDomElement &element, const QString &version);
    bool load(const QString &name);
    bool save(const QString &name) const;

    // The language of a first start: the system's when we have it, else English.
    static int systemLanguage();

    // The ranges values read from a file are kept to.
    static constexpr int kMaxCount = 1000;
    static constexpr unsigned int kMinAutoSaveSecs = 60;
    static constexpr unsigned int kMaxAutoSaveSecs = 1000 * 60;
    static constexpr float kMaxDistance = 1000.0f;
    static constexpr int kMaxWindowExtent = 100000;

    // One numeric key of the file and the range it is kept to on reading: a value outside it
    // is clamped to the nearer end, or, for keys that name a choice, replaced by the default;
    // a text that is no number reads as the default.
    struct NumberRange
    {
        QString key;
        double low;
        double high;
        double defaultValue;
        bool clamps;
    };
    static QList<NumberRange> numberRanges();
    // The value of a numeric key as held now; 0 for a name that is none.
    double number(const QString &key) const;

    unsigned int formatMarks = 0;
    float mouseSensitive = 1.5f;
    float minValidDist = 5.0f;
    float minValidSize = 10.0f;
    float hideCptsMinSize = 20.0f;
    unsigned int autoSaveElapse = 600;
    int undoLevel = 60;
    int recentTemplates = 20;
    int recentFileNum = 50;
    int defaultTheme = 1;
    int language = 0;
    int expSize = 0;
    int expZoom = 2;
    int expShapes = 0;
    int expSolution = 0;
    int expSolutionX = 96;
    int expSolutionY = 96;
    int expUnit = 0;
    int hSpacing = 30;
    int vSpacing = 30;
    unsigned int applyTheme = 2;
    unsigned int exportFlag = 0x91FFFF;
    unsigned int optionFlags = 0x2FF;
    bool workDays[7] = {true, true, true, true, true, false, false};
    unsigned int majorUnit = 3;
    unsigned int minorUnit = 0;
    unsigned int startDate = 0;
    unsigned int finishDate = 0;
    unsigned int startTime = 28800;
    unsigned int finishTime = 57600;
    QRect windowPos;
    QString dateFormat;
    QString timeFormat;
    QString currencyUnit;
    QStringList lib;
    // The help commands' addresses (Tutorial, FAQ, Shortcut Key, Home Page, Contact Us); an empty
    // one means the program's own page. Kept as "HelpAddress" elements with N (index) and V.
    QStringList helpAddresses;
    static constexpr int kHelpAddressCount = 5;
    int openLibIdx = 0;
    VLRecentFileManager recentFileManager;
    unsigned int lastCrashTime = 0;
    // The base address of the account service the sign-in dialog talks to ("AccountService"); empty
    // until someone sets one up. It has no interned name: written only when set, after the others.
    QString accountService;

private:
    void readKey(unsigned int id, const QDomElement &element);
    bool readNumber(unsigned int id, const QString &text);
    void boundValues();
    void readWindowPos(const QDomElement &element);
    void readHelpAddress(const QDomElement &element);
    void saveHelpAddresses(QDomElement &parent) const;
    void readMarkedText(const QDomElement &element, QString &value, unsigned int mark);
    bool readDocument(const QDomDocument &doc);
    static void applyLocale();
};

#endif
