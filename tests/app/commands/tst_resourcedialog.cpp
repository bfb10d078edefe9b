/*
 * Drives a resource sheet dialog the way a user does, with clicks, keystrokes and combo box
 * choices, and checks that the table, the side panel, the document and its undo stack agree
 * afterwards. A typical test fills a document, opens the dialog on it, makes an edit through the
 * panel or an editor laid over a cell, then reads the result back from the sheet and from the
 * tasks' own assignments. Refusals arrive through a message hook, which collects their texts for
 * comparison. Currency settings are global state, so they are set before each test and the
 * currency list is put back after it.
 */
#include "resourcedialog.h"

#include "commandmessage.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "flatdialog.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablewidget.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using TestSupport::addSheetResource;
using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Two tasks under a summary; Ann on both, Bob on the second one.
void buildProject(VLDocument &doc)
{
    // Build starts two days after Design, on 5 June. The tests reach the tasks by position: 0 is
    // Phase, 1 is Design, 2 is Build.
    const QDateTime start(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Phase"), start, 4);
    addTask(doc, QStringLiteral("Design"), start, 2, summary->id);
    addTask(doc, QStringLiteral("Build"), start.addDays(2), 2, summary->id);
    // The number after the name is the resource's id and the last one its rate. The sheet entries
    // come before the assignments below, which refer to them by name. Bob's rate has four digits
    // and a fraction so that the tests see both the thousands separator and the decimals.
    addSheetResource(doc, QStringLiteral("Ann"), 1, 40);
    addSheetResource(doc, QStringLiteral("Bob"), 2, 1234.5);
    doc.getTaskInfoAt(1)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
}

// Finds a widget by its objectName and type, at any depth below the dialog. findChild gives
// nullptr when either differs, and the callers use the result at once, so renaming a widget in the
// dialog means renaming it here too.
template<typename T>
T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// Selects a row through a real mouse press. visualItemRect answers in viewport coordinates, so the
// click has to go to the viewport; sent to the table itself it would be off by the header. The row
// must have an item in its name column.
void clickRow(ResourceDialog &dialog, int row)
{
    QTableWidget *table = dialog.table();
    const QRect rect = table->visualItemRect(table->item(row, ResourceDialog::ColName));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// Replaces the whole text of a panel field and commits it with Return. Without selectAll the keys
// would be added to the present text. Focus needs a visible window to take effect, so the tests
// that use this helper show the dialog first.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QString cell(ResourceDialog &dialog, int row, int column)
{
    QTableWidgetItem *item = dialog.table()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// A double click on the cell, as the user opens its editor; the editor shown, or nullptr.
QWidget *openCell(ResourceDialog &dialog, int row, int column)
{
    QTableWidget *table = dialog.table();
    QTableWidgetItem *item = table->item(row, column);
    // The user scrolls to the cell first; the dialog may be narrower than its table.
    table->scrollToItem(item);
    // A double click is preceded by a single one, which makes the cell current. The rectangle is
    // asked for again afterwards, since the first click may have moved the view.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
    // The dialog is asked which editor is open, so a cell that opens nothing shows up as nullptr
    // here.
    return dialog.cellEditor();
}

// Types into the open editor over the whole of its text, then Return.
void typeInCell(ResourceDialog &dialog, const QString &text)
{
    QWidget *editor = dialog.cellEditor();
    // A failing QVERIFY returns from this helper alone; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(editor);
    QWidget *target = editor;
    // An editable combo box takes its text in an inner line edit, so the keys go there. One that
    // is not editable has no line edit and stays the target itself.
    if (auto *box = qobject_cast<QComboBox *>(editor); box && box->lineEdit())
        target = box->lineEdit();
    // Line edits and spin boxes share no selectAll from a common base, hence the two casts. A
    // target of another kind gets the keys without a selection.
    if (auto *line = qobject_cast<QLineEdit *>(target))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(target))
        spin->selectAll();
    QTest::keyClicks(target, text);
    QTest::keyClick(target, Qt::Key_Return);
}

// Chooses an entry from the list of an open combo box, as a click in its popup does.
void chooseFromList(QComboBox *box, const QString &text)
{
    // findText matches the whole text with its case by default and gives -1 when the entry is
    // absent, so a changed label stops here and not in a later comparison.
    const int index = box->findText(text);
    QVERIFY(index >= 0);
    // setCurrentIndex does not emit activated or textActivated, which Qt keeps for choices made by
    // the user. Both are therefore emitted by hand, whichever of the two the dialog listens to.
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(text);
}

// The position counts from 0 in sheet order and is not the resource's id: after buildProject, 0 is
// Ann with id 1 and 1 is Bob with id 2.
const ResourceInfo *sheetResource(VLDocument &doc, int position)
{
    return doc.resourceInfoData->resourceInfoList.at(position);
}
} // namespace

// Qt Test runs the private slots as test functions in the order they are declared. initTestCase
// runs once at the start, init and cleanup run around each test, and a slot ending in _data
// supplies the rows for the test of the same name.
class tst_ResourceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tableShowsTheSheet();
    void markupShowsAsPlainTextInTooltips();
    void addRowNamesAfterTheLargestId();
    void enterInAnEmptyTableAddsResourceOne();
    void deleteAndUndoRestoreTheTasks();
    void namesAreRefused_data();
    void namesAreRefused();
    void rateKeepsTheStoredUnit();
    void negativeCostPerUseIsRefused();
    void maxUnitsFromThePanel();
    void retypeToMaterialAndBack();
    void currencyChangeRewritesAmounts();
    void escapeDoesNotClose();
    void doubleClickOpensTheCellsEditor();
    void cellNamesAreRefused_data();
    void cellNamesAreRefused();
    void cellRenameIsOneStepThatUndoesTheTasks();
    void cellRetypeToMaterialAndBack();
    void cellRateKeepsTheStoredUnit();
    void cellUnitBoxStoresDayInOneStep();
    void cellNegativeCostPerUseIsRefused();
    void cellCostPerUseUndoesTheTasks();
    void cellMaxUnitsAndTexts();
    void typeBoxEnterKeepsTheType();
    void pressHidesTheCellEditor();
    void escapeDropsTheCellEdit();
    void deleteKeyThenUndoRestoresTheTasks();
    void fitsASmallScreen();

private:
    // Messages raised since init, in order, each stored as the title, a bar and the text.
    QStringList m_messages;
    // The currency list as it stood after the library was set up; cleanup puts it back.
    QVector<DataFormat::FmtUnit> m_savedUnits;
};

// The copy is taken once, before the first init replaces the list. Taken in init, it would in
// later tests depend on cleanup having run.
void tst_ResourceDialog::initTestCase()
{
    TestSupport::initLibrary();
    m_savedUnits = DataFormat::s_currencyUnits;
}

// Fixes the currency so that the expected texts do not depend on the machine's settings. The order
// of the list matters: index 0 is the dollar that the tests start from, index 1 the euro that the
// currency test switches to.
void tst_ResourceDialog::init()
{
    DataFormat::s_currencyUnits = {{QStringLiteral("US Dollar"), QStringLiteral("USD"), QStringLiteral("$")},
                                   {QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("\u20ac")}};
    DataFormat::s_deftCurrencyFmt = 0;
    VLDocument::s_config.currencyUnit = QStringLiteral("USD");
    // The flag is added to the marks already set. The expected texts such as "$40/h" carry a
    // currency sign, so they rest on it.
    VLDocument::s_config.formatMarks |= VLConfig::MarkCurrencyUnit;
    m_messages.clear();
    // The hook captures this object and stays installed globally, so cleanup has to remove it. It
    // records the message, which lets a test compare title and text together.
    CommandMessage::setHook([this](CommandMessage::Kind, const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return true;
    });
}

// Runs after a failed test as well, so an early return from a QCOMPARE leaves no hook or test
// currency behind. The currency code in s_config is not put back here; the next init writes it
// again, which also clears the EUR left by the currency test.
void tst_ResourceDialog::cleanup()
{
    CommandMessage::setHook({});
    DataFormat::s_currencyUnits = m_savedUnits;
    DataFormat::s_deftCurrencyFmt = 0;
}

void tst_ResourceDialog::tableShowsTheSheet()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    QCOMPARE(dialog.title(), QStringLiteral("Resource"));
    QTableWidget *table = dialog.table();
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("Cost Per"));
    QCOMPARE(table->rowCount(), 2);
    // Bob's first seven cells of the ten. The overtime of 1,851.75 is one and a half times
    // 1,234.5, and the first cell shows the place in the sheet, which here equals Bob's id.
    const QStringList bob{QStringLiteral("2"), QStringLiteral("Bob"), QStringLiteral("100%"), QStringLiteral("Work"),
                          QStringLiteral("$1,234.5/h"), QStringLiteral("$1,851.75/h"), QStringLiteral("$7")};
    for (int column = 0; column < bob.size(); ++column)
        QCOMPARE(cell(dialog, 1, column), bob.at(column));
    // With no row chosen there is nothing for the panel to edit, so the delete button and the name
    // field are disabled until the click below.
    QVERIFY(!child<QPushButton>(dialog, "deleteButton")->isEnabled());
    QVERIFY(!child<QLineEdit>(dialog, "nameField")->isEnabled());
    clickRow(dialog, 1);
    QVERIFY(child<QPushButton>(dialog, "deleteButton")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("Bob"));
    // The panel's rate field leaves out the "/h" that the table shows, because the unit has its
    // own box beside it.
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("$1,234.5"));
    QCOMPARE(child<DoubleSpinBox>(dialog, "unitsField")->text(), QStringLiteral("100%"));
}

// A resource's texts reach the tooltips as plain text: markup in a name or a note shows as typed.
void tst_ResourceDialog::markupShowsAsPlainTextInTooltips()
{
    VLDocument doc;
    // The notes hold an ampersand as well as tags, so escaping that treats the angle brackets
    // alone would show up too.
    ResourceInfo *info = addSheetResource(doc, QStringLiteral("<b>BIG</b>"), 1, 40);
    info->group = QStringLiteral("<i>crew</i>");
    info->email = QStringLiteral("<a href=\"x\">mail</a>");
    info->notes = QStringLiteral("<b>BIG</b> & <font color=red>red</font>");
    ResourceDialog dialog(&doc);
    // Each pair holds a column and the text as it was typed, which is what the user should read in
    // the tooltip.
    const QList<QPair<int, QString>> cells{{ResourceDialog::ColName, info->name},
                                           {ResourceDialog::ColGroup, info->group},
                                           {ResourceDialog::ColEmail, info->email},
                                           {ResourceDialog::ColNotes, info->notes}};
    for (const auto &cell : cells) {
        const QString tip = dialog.table()->item(0, cell.first)->toolTip();
        // A tooltip shows rich text when it looks like some, else the text as it stands.
        QString shown = tip;
        // Follows the choice Qt makes when it shows a tooltip. If the raw name "<b>BIG</b>" were
        // used as the tooltip, it would be taken for rich text and render as "BIG", and the
        // comparison below would fail; an escaped one renders back to the tags as typed.
        if (Qt::mightBeRichText(tip)) {
            QTextDocument page;
            page.setHtml(tip);
            shown = page.toPlainText();
        }
        QCOMPARE(shown, cell.second);
    }
}

void tst_ResourceDialog::addRowNamesAfterTheLargestId()
{
    VLDocument doc;
    // The ids start at 3 on purpose. With two rows present, a name built from the row count would
    // be "resource3", which is already taken, while the largest id gives 4 + 1 = 5.
    addSheetResource(doc, QStringLiteral("resource3"), 3, 0);
    addSheetResource(doc, QStringLiteral("resource4"), 4, 0);
    ResourceDialog dialog(&doc);
    QPushButton *add = child<QPushButton>(dialog, "addButton");
    add->click();
    add->click();
    QCOMPARE(cell(dialog, 2, ResourceDialog::ColName), QStringLiteral("resource5"));
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColName), QStringLiteral("resource6"));
    // The ID column shows the row's place, 4 for the fourth row, while the stored id is 6, one
    // more than that of resource5.
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColId), QStringLiteral("4"));
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColRate), QStringLiteral("$0/h"));
    QCOMPARE(doc.resourceInfoData->resourceInfoList.at(3)->id, 6);
    // The new row becomes the current one and the panel follows it, so the user can go on to fill
    // it in.
    QCOMPARE(dialog.table()->currentRow(), 3);
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("resource6"));
    QCOMPARE(doc.actionManager.undoActionNames(), (QStringList{"Document Resource", "Document Resource"}));
}

// Covers the empty sheet, where there is no largest id to count from: the first resource gets id 1
// and the name "resource1". Return in the table does here what the add button does.
void tst_ResourceDialog::enterInAnEmptyTableAddsResourceOne()
{
    VLDocument doc;
    ResourceDialog dialog(&doc);
    QCOMPARE(dialog.table()->rowCount(), 0);
    QTest::keyClick(dialog.table(), Qt::Key_Return);
    QCOMPARE(dialog.table()->rowCount(), 1);
    QCOMPARE(doc.resourceInfoData->resourceInfoList.first()->name, QStringLiteral("resource1"));
    QCOMPARE(doc.resourceInfoData->resourceInfoList.first()->id, 1);
}

void tst_ResourceDialog::deleteAndUndoRestoreTheTasks()
{
    VLDocument doc;
    buildProject(doc);
    // The state is taken before the dialog exists, so the comparison after the undo would also
    // catch a change made merely by opening it.
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    clickRow(dialog, 0);
    child<QPushButton>(dialog, "deleteButton")->click();
    QCOMPARE(dialog.table()->rowCount(), 1);
    // Bob moves up to row 0 and his ID cell turns from 2 to 1, since that column follows the place
    // in the sheet.
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Bob"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColId), QStringLiteral("1"));
    // Design had Ann alone and ends up with no resource. On Build her assignment must be gone as
    // well, or the task would name a resource that the sheet no longer holds.
    QVERIFY(!doc.getTaskInfoAt(1)->isHaveResource());
    QVERIFY(!doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
    // Removing the sheet entry and the assignments makes a single undo step, so undo(1) has to
    // bring back both.
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann")));
}

// Rows shared by the panel test and the cell test. The blanks around " Bob " show that a name is
// trimmed before it is compared with the others, just as three blanks count as an empty name. The
// expected message has the title|text form that the hook records.
void tst_ResourceDialog::namesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("Resource|Resource name can't be empty.");
    QTest::newRow("repeated") << QStringLiteral(" Bob ") << QStringLiteral("Resource|Resource name can't be repeated.");
}

void tst_ResourceDialog::namesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    QLineEdit *field = child<QLineEdit>(dialog, "nameField");
    // Row 0 is Ann, so " Bob " clashes with the other row and not with her own name.
    typeInto(field, name);
    QCOMPARE(m_messages, QStringList{message});
    // After a refusal the field goes back to the stored name, and the document state stays as it
    // was.
    QCOMPARE(field->text(), QStringLiteral("Ann"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Ann"));
    QCOMPARE(documentState(doc), before);

    // A refusal must not leave the field stuck: the next valid name is accepted and reaches the
    // assignment on Build too.
    typeInto(field, QStringLiteral("Anna"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Anna"));
    QVERIFY(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Anna")));
}

void tst_ResourceDialog::rateKeepsTheStoredUnit()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    // Of "12/d" the 12 is used and the unit is dropped. The rate was per hour and remains so,
    // giving "$12/h"; the unit changes through its own box.
    typeInto(child<QLineEdit>(dialog, "rateField"), QStringLiteral("12/d"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$12/h"));
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("$12"));
    // An assignment is read for its own cost here, so this shows that an edit of the sheet is
    // carried over to the tasks.
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->cost, 12.0);
    QComboBox *unitBox = child<QComboBox>(dialog, "rateUnitBox");
    // Index 2 is the day, the same number that is stored as costUnit. activated is emitted by hand
    // because setCurrentIndex does not do so. The amount is not converted: $12/h becomes $12/d.
    unitBox->setCurrentIndex(2);
    emit unitBox->activated(2);
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$12/d"));
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costUnit, 2);
    // The amount and the unit were changed one after the other and count as two steps.
    QCOMPARE(doc.actionManager.undoActionNames().size(), 2);
}

void tst_ResourceDialog::negativeCostPerUseIsRefused()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    QLineEdit *field = child<QLineEdit>(dialog, "costPerField");
    // The amount is refused as a whole and not cut to 0: the message appears, the field and the
    // cell return to $7, and no undo step is made.
    typeInto(field, QStringLiteral("-3"));
    QCOMPARE(m_messages, QStringList{"Resource|The cost per use can't be negative."});
    QCOMPARE(field->text(), QStringLiteral("$7"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColCostPer), QStringLiteral("$7"));
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::maxUnitsFromThePanel()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    // The field works in percent while the document stores a factor: 1500 becomes 1500 / 100 =
    // 15.0 and is shown as "1,500%".
    typeInto(child<DoubleSpinBox>(dialog, "unitsField")->lineEdit(), QStringLiteral("1500"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QStringLiteral("1,500%"));
    QCOMPARE(doc.resourceInfoData->resourceInfoList.first()->maxUnits, 15.0);
    QCOMPARE(child<DoubleSpinBox>(dialog, "unitsField")->text(), QStringLiteral("1,500%"));
}

void tst_ResourceDialog::retypeToMaterialAndBack()
{
    VLDocument doc;
    buildProject(doc);
    const unsigned int work = doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs;
    // Makes sure there is work to lose. If it were 0 from the start, the later check for 0 seconds
    // would prove nothing.
    QVERIFY(work > 0);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    QComboBox *typeBox = child<QComboBox>(dialog, "typeBox");
    // The signal is emitted without moving the box first, so the dialog has to act on the text
    // that the signal carries.
    emit typeBox->textActivated(QStringLiteral("Material"));
    // Max units, overtime and a unit of time do not apply to a material: the two cells go blank,
    // the rate loses its "/h", and the matching panel fields are disabled. The assignment's work
    // drops to 0 seconds.
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40"));
    QVERIFY(!child<QLineEdit>(dialog, "overtimeField")->isEnabled());
    QVERIFY(!child<QComboBox>(dialog, "rateUnitBox")->isEnabled());
    QVERIFY(!child<DoubleSpinBox>(dialog, "unitsField")->isEnabled());
    QCOMPARE(child<DoubleSpinBox>(dialog, "unitsField")->text(), QString());
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs, 0u);

    emit typeBox->textActivated(QStringLiteral("Work"));
    // Going back to Work gives 100% and an overtime rate of $0/h. The original work seconds are
    // checked after both type changes are undone.
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QStringLiteral("100%"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QStringLiteral("$0/h"));
    QVERIFY(child<QLineEdit>(dialog, "overtimeField")->isEnabled());
    doc.actionManager.undo(2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs, work);
}

void tst_ResourceDialog::currencyChangeRewritesAmounts()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    QSignalSpy changed(&dialog, &ResourceDialog::currencyChanged);
    // Bob is selected so that the panel shows amounts as well; the fields have to be rewritten
    // along with the table.
    clickRow(dialog, 1);
    QComboBox *currency = child<QComboBox>(dialog, "currencyBox");
    QCOMPARE(currency->count(), 2);
    currency->setCurrentIndex(1);
    emit currency->activated(1);
    // One choice gives one signal. The sign changes and the numbers do not: $1,234.5/h turns into
    // the same 1,234.5 in euros, with no conversion.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(VLDocument::s_config.currencyUnit, QStringLiteral("EUR"));
    QCOMPARE(cell(dialog, 1, ResourceDialog::ColRate), QStringLiteral("\u20ac1,234.5/h"));
    QCOMPARE(cell(dialog, 1, ResourceDialog::ColOvertime), QStringLiteral("\u20ac1,851.75/h"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColCostPer), QStringLiteral("\u20ac7"));
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("\u20ac1,234.5"));
    QCOMPARE(child<QLineEdit>(dialog, "costPerField")->text(), QStringLiteral("\u20ac7"));
    // The currency lives in the shared configuration and not in the document, so switching it adds
    // nothing to the undo stack.
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::escapeDoesNotClose()
{
    VLDocument doc;
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // By default a QDialog rejects itself on Escape, so this guards the dialog's own handling of
    // the key. The OK button then closes it with Accepted.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    child<QPushButton>(dialog, "okButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_ResourceDialog::doubleClickOpensTheCellsEditor()
{
    VLDocument doc;
    buildProject(doc);
    // Stored as a factor, so 15 stands for 1,500%. It is set before the dialog is built, which
    // reads the document at that point.
    doc.resourceInfoData->resourceInfoList.at(1)->maxUnits = 15;
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Max units of 1,500% open the spin box at 1500.
    dialog.table()->item(1, ResourceDialog::ColMaxUnits)->setText(QStringLiteral("1,500%"));
    // QCOMPARE wants both sides to have the same type, hence the casts to QWidget pointers here
    // and below.
    QCOMPARE(openCell(dialog, 1, ResourceDialog::ColMaxUnits), static_cast<QWidget *>(dialog.cellUnitsBox()));
    QCOMPARE(dialog.cellUnitsBox()->value(), 1500.0);
    QCOMPARE(dialog.editedRow(), 1);
    // The editor lies over its cell.
    QTableWidget *table = dialog.table();
    // The cell's rectangle is in viewport coordinates and the editor's position is in the
    // dialog's, so the corner is mapped before the two are compared.
    const QRect cellRect = table->visualItemRect(table->item(1, ResourceDialog::ColMaxUnits));
    QCOMPARE(dialog.cellUnitsBox()->geometry().topLeft(), table->viewport()->mapTo(&dialog, cellRect.topLeft()));
    QCOMPARE(dialog.cellUnitsBox()->size(), cellRect.size());

    // Opening an editor on another cell puts the earlier one away, so two are not seen at once.
    QCOMPARE(openCell(dialog, 0, ResourceDialog::ColType), static_cast<QWidget *>(dialog.cellTypeBox()));
    QVERIFY(!dialog.cellUnitsBox()->isVisible());
    QCOMPARE(dialog.cellTypeBox()->currentText(), QStringLiteral("Work"));
    QCOMPARE(openCell(dialog, 0, ResourceDialog::ColRate), static_cast<QWidget *>(dialog.cellRateBox()));
    // The list offers five units, and an entry's index is the stored unit number: 2 is "$/d". The
    // rate is selected whole, so typing replaces it.
    QCOMPARE(dialog.cellRateBox()->count(), 5);
    QCOMPARE(dialog.cellRateBox()->itemText(2), QStringLiteral("$/d"));
    QCOMPARE(dialog.cellRateBox()->currentText(), QStringLiteral("$40/h"));
    QCOMPARE(dialog.cellRateBox()->lineEdit()->selectedText(), QStringLiteral("$40/h"));
    // A default name is selected, so that typing replaces it; another name is added to.
    QCOMPARE(openCell(dialog, 0, ResourceDialog::ColName), static_cast<QWidget *>(dialog.cellLineEdit()));
    QCOMPARE(dialog.cellLineEdit()->text(), QStringLiteral("Ann"));
    QVERIFY(dialog.cellLineEdit()->selectedText().isEmpty());
    // Position 3 is the end of "Ann": typing there adds to the name.
    QCOMPARE(dialog.cellLineEdit()->cursorPosition(), 3);
    QCOMPARE(openCell(dialog, 0, ResourceDialog::ColCostPer), static_cast<QWidget *>(dialog.cellLineEdit()));
    QCOMPARE(dialog.cellLineEdit()->selectedText(), QStringLiteral("$7"));
    // The ID opens nothing.
    QCOMPARE(openCell(dialog, 0, ResourceDialog::ColId), static_cast<QWidget *>(nullptr));
    // A tour through several editors without typing must leave the undo stack empty, even though
    // each one is closed by opening the next.
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::cellNamesAreRefused_data()
{
    // The panel and the cell have to refuse the same names with the same messages, so they share
    // one set of rows.
    namesAreRefused_data();
}

void tst_ResourceDialog::cellNamesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColName));
    typeInCell(dialog, name);
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Ann"));
    // Unlike the panel field, which stays and shows the old name again, the cell's editor closes
    // on a refusal.
    QVERIFY(!dialog.cellEditor());
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

// In the cell: the rename reaches every assignment as one step, and its undo
// leaves no assignment naming a resource that is not there.
void tst_ResourceDialog::cellRenameIsOneStepThatUndoesTheTasks()
{
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    // Counts the signal apart from the undo stack, so that a step reported twice, or not at all,
    // is noticed.
    QSignalSpy steps(&dialog, &ResourceDialog::undoStepCommitted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColName));
    // The blanks are trimmed: " Anna " is stored and shown as "Anna" in the sheet, the cell, the
    // assignments and the panel.
    typeInCell(dialog, QStringLiteral(" Anna "));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Anna"));
    QCOMPARE(sheetResource(doc, 0)->name, QStringLiteral("Anna"));
    QVERIFY(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Anna")));
    QVERIFY(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Anna")));
    // The old name must be gone from Build, so that Ann was renamed there and not joined by a
    // second assignment.
    QVERIFY(!doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    QCOMPARE(steps.count(), 1);
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("Anna"));
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
}

// Through the type box of the cell.
void tst_ResourceDialog::cellRetypeToMaterialAndBack()
{
    VLDocument doc;
    buildProject(doc);
    // Kept for the end of the test, where the work seconds must come back after both type changes
    // are undone.
    const unsigned int work = doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs;
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColType));
    chooseFromList(dialog.cellTypeBox(), QStringLiteral("Material"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColType), QStringLiteral("Material"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40"));
    QVERIFY(!child<QLineEdit>(dialog, "overtimeField")->isEnabled());
    QVERIFY(!child<QComboBox>(dialog, "rateUnitBox")->isEnabled());
    QVERIFY(!child<DoubleSpinBox>(dialog, "unitsField")->isEnabled());
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs, 0u);
    // A material row opens no editor on max units or overtime, and its rate box offers no units.
    QVERIFY(!openCell(dialog, 0, ResourceDialog::ColMaxUnits));
    QVERIFY(!openCell(dialog, 0, ResourceDialog::ColOvertime));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColRate));
    QCOMPARE(dialog.cellRateBox()->count(), 0);

    QVERIFY(openCell(dialog, 0, ResourceDialog::ColType));
    chooseFromList(dialog.cellTypeBox(), QStringLiteral("Work"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QStringLiteral("100%"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QStringLiteral("$0/h"));
    // The hour returns with the Work type, although the material rate was shown without a unit.
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40/h"));
    QVERIFY(child<QLineEdit>(dialog, "overtimeField")->isEnabled());
    QCOMPARE(doc.actionManager.undoActionNames(), (QStringList{"Document Resource", "Document Resource"}));
    // One undo for each of the two type changes.
    doc.actionManager.undo(2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs, work);
}

// In the cell: the amount is read, a typed unit is not.
void tst_ResourceDialog::cellRateKeepsTheStoredUnit()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColRate));
    // The editor opens with the whole "$40/h" selected, and typing "12/d" replaces it. The 12 is
    // stored and costUnit stays 1, the hour.
    typeInCell(dialog, QStringLiteral("12/d"));
    QVERIFY(!dialog.cellEditor());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$12/h"));
    QCOMPARE(sheetResource(doc, 0)->cost, 12.0);
    QCOMPARE(sheetResource(doc, 0)->costUnit, 1);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->cost, 12.0);
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("$12"));
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    // A negative rate is stored as 0.
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColOvertime));
    // Rates and the cost per use treat a negative amount differently: an overtime rate of -5
    // becomes 0 without a refusal, while a cost per use of -3 is turned down with a message.
    typeInCell(dialog, QStringLiteral("-5"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QStringLiteral("$0/h"));
    QCOMPARE(sheetResource(doc, 0)->overtimeCost, 0.0);
    // Steps back over the overtime edit and the rate edit, after which Ann's assignment costs 40
    // again.
    doc.actionManager.undo(2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->cost, 40.0);
}

// In the cell: "Day" from the rate box's list.
void tst_ResourceDialog::cellUnitBoxStoresDayInOneStep()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColRate));
    chooseFromList(dialog.cellRateBox(), QStringLiteral("$/d"));
    // The choice has to reach the sheet and Ann's assignments on both tasks. The amount stays 40
    // and is not converted from hours to days.
    QCOMPARE(sheetResource(doc, 0)->costUnit, 2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costUnit, 2);
    QCOMPARE(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann"))->costUnit, 2);
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40/d"));
    // chooseFromList emits both activated and textActivated, yet the choice must end up as one
    // step.
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    // The box stays open on the amount, its text ready to be typed over.
    QCOMPARE(dialog.cellEditor(), static_cast<QWidget *>(dialog.cellRateBox()));
    QCOMPARE(dialog.cellRateBox()->currentText(), QStringLiteral("$40/d"));
    QCOMPARE(child<QComboBox>(dialog, "rateUnitBox")->currentIndex(), 2);
    // A bare "50" keeps the unit that was just chosen, so the cell reads $50/d. This is a second
    // step, and undoing both brings back the hour.
    typeInCell(dialog, QStringLiteral("50"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$50/d"));
    QCOMPARE(doc.actionManager.undoActionNames().size(), 2);
    doc.actionManager.undo(2);
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costUnit, 1);
}

// The panel's ruling holds in the cell: a negative cost per use is refused with its message.
void tst_ResourceDialog::cellNegativeCostPerUseIsRefused()
{
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColCostPer));
    typeInCell(dialog, QStringLiteral("-3"));
    QCOMPARE(m_messages, QStringList{"Resource|The cost per use can't be negative."});
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColCostPer), QStringLiteral("$7"));
    // The stored amount is checked as well as the cell's text, since the cell could show $7 while
    // the sheet held something else.
    QCOMPARE(sheetResource(doc, 0)->costPer, 7.0);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::cellCostPerUseUndoesTheTasks()
{
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColCostPer));
    // The amount is rounded to two decimals before it is stored, so the assignment holds 12.35
    // itself and not 12.345 shown as 12.35.
    typeInCell(dialog, QStringLiteral("12.345"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColCostPer), QStringLiteral("$12.35"));
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costPer, 12.35);
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    // The same amount again is no step.
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColCostPer));
    // The text is typed with its currency sign, which is accepted. As the amount equals the stored
    // one, the stack stays at one step and the single undo below is enough to reach the starting
    // state.
    typeInCell(dialog, QStringLiteral("$12.35"));
    QCOMPARE(doc.actionManager.undoActionNames().size(), 1);
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
}

void tst_ResourceDialog::cellMaxUnitsAndTexts()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColMaxUnits));
    // 250 percent is stored as 250 / 100 = 2.5.
    typeInCell(dialog, QStringLiteral("250"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QStringLiteral("250%"));
    QCOMPARE(sheetResource(doc, 0)->maxUnits, 2.5);
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColGroup));
    // Blanks around a group are dropped before it is stored, and the panel's group box follows the
    // cell.
    typeInCell(dialog, QStringLiteral("  Crew  "));
    QCOMPARE(sheetResource(doc, 0)->group, QStringLiteral("Crew"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColGroup), QStringLiteral("Crew"));
    QCOMPARE(child<QComboBox>(dialog, "groupBox")->currentText(), QStringLiteral("Crew"));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColEmail));
    typeInCell(dialog, QStringLiteral("ann@example.org"));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColNotes));
    typeInCell(dialog, QStringLiteral("nights"));
    QCOMPARE(sheetResource(doc, 0)->email, QStringLiteral("ann@example.org"));
    QCOMPARE(sheetResource(doc, 0)->notes, QStringLiteral("nights"));
    QCOMPARE(child<QLineEdit>(dialog, "notesField")->text(), QStringLiteral("nights"));
    // Max units, group, email and notes make one step each, so undoing four reaches the values
    // from before the first edit.
    QCOMPARE(doc.actionManager.undoActionNames().size(), 4);
    doc.actionManager.undo(4);
    QCOMPARE(sheetResource(doc, 0)->maxUnits, 1.0);
    QCOMPARE(sheetResource(doc, 0)->group, QString());
}

// Enter in the type box chooses nothing: the type stays and the rate cell shows the stored unit.
void tst_ResourceDialog::typeBoxEnterKeepsTheType()
{
    VLDocument doc;
    buildProject(doc);
    // Set before the dialog is built, so the table starts with "/d". A unit other than the hour
    // reveals whether Return in the type box resets the rate as a real type change might.
    doc.resourceInfoData->resourceInfoList.at(0)->costUnit = 2;
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40/d"));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColType));
    // Arrows do not step through the types.
    QTest::keyClick(dialog.cellTypeBox(), Qt::Key_Down);
    QCOMPARE(dialog.cellTypeBox()->currentText(), QStringLiteral("Work"));
    QTest::keyClick(dialog.cellTypeBox(), Qt::Key_Return);
    QVERIFY(!dialog.cellEditor());
    // Focus returns to the table, so the user can go on with the keyboard.
    QVERIFY(dialog.table()->hasFocus());
    QCOMPARE(sheetResource(doc, 0)->type, 0);
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40/d"));
    // Return in the table can add a resource, as the empty sheet shows. The count staying at 2
    // proves that the key used to close the box does not also do that.
    QCOMPARE(dialog.table()->rowCount(), 2);
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

// A press in the table hands the open editor's text to the cell it was opened on.
void tst_ResourceDialog::pressHidesTheCellEditor()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColNotes));
    // Typed without Return, so the press on the other row is what commits the text.
    QTest::keyClicks(dialog.cellLineEdit(), QStringLiteral("day shift"));
    clickRow(dialog, 1);
    QVERIFY(!dialog.cellEditor());
    QVERIFY(!dialog.cellLineEdit()->isVisible());
    // The text must go to row 0, where the editor was opened, although the press makes row 1
    // current. Bob's notes stay empty and the panel moves on to him.
    QCOMPARE(sheetResource(doc, 0)->notes, QStringLiteral("day shift"));
    QCOMPARE(sheetResource(doc, 1)->notes, QString());
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("Bob"));
    // A press on the dialog itself does the same.
    QVERIFY(openCell(dialog, 1, ResourceDialog::ColType));
    // The point lies halfway across and 3 pixels above the lower edge, and the click is sent to
    // the dialog and not to the table.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(dialog.width() / 2, dialog.height() - 3));
    QVERIFY(!dialog.cellTypeBox()->isVisible());
}

void tst_ResourceDialog::escapeDropsTheCellEdit()
{
    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(openCell(dialog, 0, ResourceDialog::ColName));
    // The cursor stands at the end of the name, so the editor holds "Annxyz" when Escape comes.
    QTest::keyClicks(dialog.cellLineEdit(), QStringLiteral("xyz"));
    QTest::keyClick(dialog.cellLineEdit(), Qt::Key_Escape);
    QVERIFY(!dialog.cellEditor());
    // Escape ends with the editor: the edit is dropped without a message or an undo step, and the
    // dialog stays open.
    QVERIFY(dialog.isVisible());
    QCOMPARE(sheetResource(doc, 0)->name, QStringLiteral("Ann"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Ann"));
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::deleteKeyThenUndoRestoresTheTasks()
{
    VLDocument doc;
    buildProject(doc);
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *table = dialog.table();
    // The click lands on the rate cell and not on the name, to show that Delete removes the whole
    // resource whichever cell is current and does not merely clear that cell.
    const QRect rect = table->visualItemRect(table->item(0, ResourceDialog::ColRate));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(!doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
    // The key makes one step, like the delete button, so a single undo brings back the sheet entry
    // and both of Ann's assignments.
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann")));
    QVERIFY(doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
}

// The dialog's 1,408 pixels are more than a 1366 x 768 screen: it shrinks to the screen and its
// close button and field panel stay on it.
void tst_ResourceDialog::fitsASmallScreen()
{
    // The arguments are the wanted size, the smallest size and the free area of the screen. The
    // width of 1408 is cut to 1366 and the height of 520 fits; next, a height of 900 is cut to
    // 728; last, a height of 300 is raised to the minimum of 480.
    QCOMPARE(FlatDialog::fittedSize(QSize(1408, 520), QSize(500, 480), QRect(0, 0, 1366, 728)), QSize(1366, 520));
    QCOMPARE(FlatDialog::fittedSize(QSize(600, 900), QSize(500, 480), QRect(0, 0, 1366, 728)), QSize(600, 728));
    QCOMPARE(FlatDialog::fittedSize(QSize(600, 300), QSize(500, 480), QRect(0, 0, 1366, 728)), QSize(600, 480));
    // Moves a rectangle without resizing it. A corner at -21, -40 goes to 0, 0. In the second case
    // 900 + 400 = 1300 fits in the width, but 600 + 300 = 900 passes 728, so the top moves up to
    // 728 - 300 = 428.
    QCOMPARE(FlatDialog::keptInside(QRect(-21, -40, 1366, 520), QRect(0, 0, 1366, 728)), QRect(0, 0, 1366, 520));
    QCOMPARE(FlatDialog::keptInside(QRect(900, 600, 400, 300), QRect(0, 0, 1366, 728)), QRect(900, 428, 400, 300));

    VLDocument doc;
    buildProject(doc);
    ResourceDialog dialog(&doc);
    // Before it is shown the dialog has its full width on any screen; the fitting is checked after
    // show.
    QCOMPARE(dialog.width(), 1408);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    // The frame is included, so a window border off the screen counts as a failure. The message
    // gives position, size and screen, because the outcome depends on the machine the test runs
    // on.
    QVERIFY2(screen.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(dialog.x()).arg(dialog.y()).arg(dialog.width())
                            .arg(dialog.height()).arg(screen.width()).arg(screen.height())));
    // A wider screen leaves the width unchecked here; the fixed sizes above cover the shrinking on
    // such a machine.
    if (screen.width() < 1408)
        QCOMPARE(dialog.width(), screen.width());
    // The field panel stays whole beside the narrower table.
    QLineEdit *notes = child<QLineEdit>(dialog, "notesField");
    // The field's position is relative to its own parent, so its origin is mapped to the dialog
    // before the two rectangles are compared.
    const QRect notesRect(notes->mapTo(&dialog, QPoint()), notes->size());
    QVERIFY(dialog.rect().contains(notesRect));
    // The point is 20 pixels in from the right edge and 10 down. Measured from the present width,
    // the close zone has to move along when the dialog shrinks.
    QVERIFY(FlatDialog::inCloseZone(QPoint(dialog.width() - 20, 10), dialog.width()));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ResourceDialog)
#include "tst_resourcedialog.moc"
