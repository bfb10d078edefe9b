#ifndef HYPERLINKOPENER_H
#define HYPERLINKOPENER_H

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

class VLDocument;
class VLHyperlink;

// Following a task's link. A plan may come from anyone, so a link never starts a program:
// web links stay http, https or mailto (keeping only to, cc, bcc, subject and body); any other
// scheme is refused with a message naming it; a local file or folder opens only after a
// question that names it; programs, launchers and installer packages, missing targets, folders
// given as files, links too long to open and links of unknown kinds are refused with a message. Nothing goes through a shell:
// the one way out is the desktop's URL handler.
class HyperlinkOpener
{
    Q_DECLARE_TR_FUNCTIONS(HyperlinkOpener)

public:
    enum Verdict { OpenNow, AskFirst, Refused };
    struct Decision {
        Verdict verdict = Refused;
        QUrl url;      // what the desktop gets
        QString text;  // the question for AskFirst, the reason for Refused (may be empty)
    };

    // What following a link of another kind than a place in the document would do.
    static Decision decide(const VLHyperlink &link, const VLDocument *document);
    // Follows the link: asks, tells or hands the address to opener. True when it was opened.
    static bool follow(const VLHyperlink &link, const VLDocument *document,
                       const std::function<bool(const QUrl &)> &opener);

    // A file the desktop would run or install rather than show: the execute bit, a launcher,
    // script or package suffix, or a type the MIME database calls executable or a package.
    static bool isProgram(const QString &path);
    // A mailto: address with only its to, cc, bcc, subject and body parameters: the others make
    // some mail programs attach or insert a local file.
    static QUrl withoutAttachments(const QUrl &mailto);

    // Stands in for the question (true when answered yes) and for the notice of a refusal
    // (question false, the answer is ignored); tests answer it.
    using Asker = std::function<bool(const QString &title, const QString &text, bool question)>;
    static void setAsker(const Asker &asker);

private:
    static Decision decideWeb(const VLHyperlink &link);
    static Decision decideFile(const QString &path);
    static Decision decideFolder(const QString &path);
    static bool ask(const QString &text, bool question);
    static Asker s_asker;
};

#endif
