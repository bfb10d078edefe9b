#include "mainwindow.h"

#include "docktitlebar.h"
#include "mdititle.h"
#include "printpage.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbutton.h"
#include "shellstart.h"
#include "stylebutton.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>

using BackstagePage = MainWindow::BackstagePage;

// Every picture the program names is in its resources: no blank squares and no letters where a
// picture belongs.
namespace {
// The paths the program builds from parts, so that no literal in the sources shows them whole.
QStringList builtPaths()
{
    QStringList paths;
    auto add = [&paths](const QString &folder, const QStringList &names) {
        for (const QString &name : names)
            paths << QStringLiteral(":/%1/image32/%1/%2").arg(folder, name);
    };
    // The side panel: page buttons and the pin of its title bar; the tab strip of the documents.
    add(QStringLiteral("dock"), {"1_task.svg", "1_project.svg", "1_link.svg", "1_libfixed.svg", "1_libfixed2.svg",
                                 "6_doc.svg", "top.svg", "down.svg", "1_libclose.svg"});
    add(QStringLiteral("backstage"), {"1_close.svg", "2_forward.svg", "2_next.svg"});
    // The print page: the Print button, printer, paper and orientation pictures, the documents
    // and the preview tools.
    add(QStringLiteral("backstage"), {"2_print.svg", "2_print2.svg", "2_A3.svg", "2_A4.svg", "2_A5.svg",
                                      "1_portrait.svg", "1_landscape.svg", "1_folder.svg", "2_singlepage.svg",
                                      "2_allpage.svg", "2_fitview.svg", "2_fitwidth.svg"});
    // The other backstage pages and the hyperlink dialog's kinds.
    add(QStringLiteral("backstage"), {"1_recent.svg", "1_local.svg", "1_browser.svg", "1_top.svg", "1_libclose.svg",
                                      "recentdoc.svg", "1_general.svg", "1_language.svg", "4_pdf.svg", "4_word.svg",
                                      "4_excel.svg", "1_exit.svg"});
    add(QStringLiteral("topbar"),
        {"1_newAdd.svg", "1_open.svg", "1_save.svg", "2_undo.svg", "3_redo.svg", "4_print.svg"});
    for (int i = 1; i <= 8; ++i)
        paths << QStringLiteral(":/marks/image32/marks/%1.svg").arg(i);
    for (int i = 1; i <= 7; ++i)
        paths << QStringLiteral(":/view/image32/view/Theme%1.svg").arg(i);
    paths << QStringLiteral(":/skin/image32/ribbonMinimize.svg") << QStringLiteral(":/skin/image32/ribbonMaximize.svg");
    return paths;
}

// Whole picture paths written in the sources ("-StyleButton" and "-PixLabel" object names too).
QStringList literalPaths(QStringList *where)
{
    static const QRegularExpression literal(
        QStringLiteral("\":(/[A-Za-z0-9_./-]+\\.(?:svg|png|gif))(?:-StyleButton|-PixLabel)?\""));
    QStringList paths;
    for (const char *folder : {"app", "ribbon"}) {
        QDirIterator it(QStringLiteral(VL_SOURCE_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto match = literal.globalMatch(text);
            while (match.hasNext()) {
                const QString path = QLatin1Char(':') + match.next().captured(1);
                // Qt's own pictures, and the set for other interface scales, which is never drawn.
                if (path.startsWith(QLatin1String(":/qt-project.org/")) || path.contains(QLatin1String("/image/")))
                    continue;
                paths << path;
                where->append(QDir(QStringLiteral(VL_SOURCE_DIR)).relativeFilePath(file.fileName()));
            }
        }
    }
    return paths;
}

QString stripped(QString name)
{
    for (const char *suffix : {"-StyleButton", "-PixLabel"}) {
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(int(qstrlen(suffix)));
    }
    return name;
}
} // namespace

class tst_IconPaths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builtPathsExist_data();
    void builtPathsExist();
    void literalPathsExist();
    void windowShowsItsPictures();
};

void tst_IconPaths::initTestCase()
{
    TestSupport::startShell();
}

void tst_IconPaths::builtPathsExist_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : builtPaths())
        QTest::newRow(qPrintable(path)) << path;
}

void tst_IconPaths::builtPathsExist()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
}

void tst_IconPaths::literalPathsExist()
{
    QStringList where;
    const QStringList paths = literalPaths(&where);
    // The scan must see the sources; a handful of paths would mean it did not.
    QVERIFY(paths.size() > 20);
    QStringList missing;
    for (int i = 0; i < paths.size(); ++i) {
        if (!QFile::exists(paths.at(i)))
            missing << where.at(i) + QStringLiteral(": ") + paths.at(i);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

// What the window holds at run time: every picture path a widget carries exists, and the
// buttons that fall back to a letter or a sign without their picture have their picture.
void tst_IconPaths::windowShowsItsPictures()
{
    MainWindow w;
    w.resize(1366, 768);
    w.show();
    w.newDrawing();
    w.newDrawing();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList missing;
    const QList<QObject *> objects = w.findChildren<QObject *>();
    int named = 0;
    for (QObject *object : objects) {
        const QString name = stripped(object->objectName());
        const bool picture = name.endsWith(QLatin1String(".svg")) || name.endsWith(QLatin1String(".png"));
        if (name.startsWith(QLatin1String(":/")) && picture) {
            ++named;
            if (!QFile::exists(name))
                missing << name;
        }
        if (auto *button = qobject_cast<VlRibbon::RibbonButton *>(object)) {
            if (!button->iconPath().isEmpty() && !QFile::exists(button->iconPath()))
                missing << button->iconPath() + QStringLiteral(" (") + button->text() + QLatin1Char(')');
        }
    }
    QVERIFY(named > 5);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // The side panel's page buttons are pictures, not "T", "P" and "L".
    QCOMPARE(w.dockButtons().size(), 3);
    for (QToolButton *button : qAsConst(w.dockButtons())) {
        QVERIFY2(button->text().isEmpty(), qPrintable(button->text()));
        QVERIFY(!button->icon().pixmap(26).isNull());
    }
    // The pin of the side panel's title bar is a picture, not a sign.
    QVERIFY(!w.dockTitleBar()->m_pinPixmap.isNull());
    // The tab strip's arrows and close buttons are pictures, not "<", ">" and a cross.
    for (QToolButton *button : w.mdiTitle()->findChildren<QToolButton *>())
        QVERIFY2(button->text().isEmpty() || !button->icon().isNull(), qPrintable(button->text()));
    // The print page's buttons show their pictures.
    w.backstageView()->open();
    w.backstageView()->setActivePage(w.backstagePage(BackstagePage::Print));
    w.printPage()->updateDocToPrint();
    for (StyleButton *button : w.backstagePage(BackstagePage::Print)->findChildren<StyleButton *>())
        QVERIFY2(!button->pixmap().isNull(), qPrintable(button->toolTip()));
    for (QToolButton *button : w.backstagePage(BackstagePage::Print)->findChildren<QToolButton *>()) {
        if (!qobject_cast<StyleButton *>(button) && button->objectName().startsWith(QLatin1String(":/")))
            QVERIFY2(!button->icon().pixmap(20).isNull(), qPrintable(button->objectName()));
    }
}

QTEST_MAIN(tst_IconPaths)
#include "tst_iconpaths.moc"
