#include "resourcedialog.h"

#include "commandmessage.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablewidget.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using TestSupport::addSheetResource;
using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Two tasks under a summary; Ann on both, Bob on the second one.
void buildProject(VLDocument &doc)
{
    const QDateTime start(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Phase"), start, 4);
    addTask(doc, QStringLiteral("Design"), start, 2, summary->id);
    addTask(doc, QStringLiteral("Build"), start.addDays(2), 2, summary->id);
    addSheetResource(doc, QStringLiteral("Ann"), 1, 40);
    addSheetResource(doc, QStringLiteral("Bob"), 2, 1234.5);
    doc.getTaskInfoAt(1)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(2)->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
}

template<typename T>
T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

void clickRow(ResourceDialog &dialog, int row)
{
    QTableWidget *table = dialog.table();
    const QRect rect = table->visualItemRect(table->item(row, ResourceDialog::ColName));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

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
} // namespace

class tst_ResourceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tableShowsTheSheet();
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

private:
    QStringList m_messages;
    QVector<DataFormat::FmtUnit> m_savedUnits;
};

void tst_ResourceDialog::initTestCase()
{
    TestSupport::initLibrary();
    m_savedUnits = DataFormat::s_currencyUnits;
}

void tst_ResourceDialog::init()
{
    DataFormat::s_currencyUnits = {{QStringLiteral("US Dollar"), QStringLiteral("USD"), QStringLiteral("$")},
                                   {QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("\u20ac")}};
    DataFormat::s_deftCurrencyFmt = 0;
    VLDocument::s_config.currencyUnit = QStringLiteral("USD");
    VLDocument::s_config.formatMarks |= VLConfig::MarkCurrencyUnit;
    m_messages.clear();
    CommandMessage::setHook([this](CommandMessage::Kind, const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return true;
    });
}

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
    const QStringList bob{QStringLiteral("2"), QStringLiteral("Bob"), QStringLiteral("100%"), QStringLiteral("Work"),
                          QStringLiteral("$1,234.5/h"), QStringLiteral("$1,851.75/h"), QStringLiteral("$7")};
    for (int column = 0; column < bob.size(); ++column)
        QCOMPARE(cell(dialog, 1, column), bob.at(column));
    QVERIFY(!child<QPushButton>(dialog, "deleteButton")->isEnabled());
    QVERIFY(!child<QLineEdit>(dialog, "nameField")->isEnabled());
    clickRow(dialog, 1);
    QVERIFY(child<QPushButton>(dialog, "deleteButton")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("Bob"));
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("$1,234.5"));
    QCOMPARE(child<DoubleSpinBox>(dialog, "unitsField")->text(), QStringLiteral("100%"));
}

void tst_ResourceDialog::addRowNamesAfterTheLargestId()
{
    VLDocument doc;
    addSheetResource(doc, QStringLiteral("resource3"), 3, 0);
    addSheetResource(doc, QStringLiteral("resource4"), 4, 0);
    ResourceDialog dialog(&doc);
    QPushButton *add = child<QPushButton>(dialog, "addButton");
    add->click();
    add->click();
    QCOMPARE(cell(dialog, 2, ResourceDialog::ColName), QStringLiteral("resource5"));
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColName), QStringLiteral("resource6"));
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColId), QStringLiteral("4"));
    QCOMPARE(cell(dialog, 3, ResourceDialog::ColRate), QStringLiteral("$0/h"));
    QCOMPARE(doc.resourceInfoData->resourceInfoList.at(3)->id, 6);
    QCOMPARE(dialog.table()->currentRow(), 3);
    QCOMPARE(child<QLineEdit>(dialog, "nameField")->text(), QStringLiteral("resource6"));
    QCOMPARE(doc.actionManager.undoActionNames(), (QStringList{"Document Resource", "Document Resource"}));
}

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
    const QString before = documentState(doc);
    ResourceDialog dialog(&doc);
    clickRow(dialog, 0);
    child<QPushButton>(dialog, "deleteButton")->click();
    QCOMPARE(dialog.table()->rowCount(), 1);
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Bob"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColId), QStringLiteral("1"));
    QVERIFY(!doc.getTaskInfoAt(1)->isHaveResource());
    QVERIFY(!doc.getTaskInfoAt(2)->getResourceByName(QStringLiteral("Ann")));
    QCOMPARE(doc.actionManager.undoActionNames(), QStringList{"Document Resource"});
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    QVERIFY(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann")));
}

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
    typeInto(field, name);
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(field->text(), QStringLiteral("Ann"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColName), QStringLiteral("Ann"));
    QCOMPARE(documentState(doc), before);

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
    typeInto(child<QLineEdit>(dialog, "rateField"), QStringLiteral("12/d"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$12/h"));
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("$12"));
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->cost, 12.0);
    QComboBox *unitBox = child<QComboBox>(dialog, "rateUnitBox");
    unitBox->setCurrentIndex(2);
    emit unitBox->activated(2);
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$12/d"));
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->costUnit, 2);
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
    QVERIFY(work > 0);
    ResourceDialog dialog(&doc);
    dialog.show();
    clickRow(dialog, 0);
    QComboBox *typeBox = child<QComboBox>(dialog, "typeBox");
    emit typeBox->textActivated(QStringLiteral("Material"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColMaxUnits), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColOvertime), QString());
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColRate), QStringLiteral("$40"));
    QVERIFY(!child<QLineEdit>(dialog, "overtimeField")->isEnabled());
    QVERIFY(!child<QComboBox>(dialog, "rateUnitBox")->isEnabled());
    QVERIFY(!child<DoubleSpinBox>(dialog, "unitsField")->isEnabled());
    QCOMPARE(child<DoubleSpinBox>(dialog, "unitsField")->text(), QString());
    QCOMPARE(doc.getTaskInfoAt(1)->getResourceByName(QStringLiteral("Ann"))->workSecs, 0u);

    emit typeBox->textActivated(QStringLiteral("Work"));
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
    clickRow(dialog, 1);
    QComboBox *currency = child<QComboBox>(dialog, "currencyBox");
    QCOMPARE(currency->count(), 2);
    currency->setCurrentIndex(1);
    emit currency->activated(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(VLDocument::s_config.currencyUnit, QStringLiteral("EUR"));
    QCOMPARE(cell(dialog, 1, ResourceDialog::ColRate), QStringLiteral("\u20ac1,234.5/h"));
    QCOMPARE(cell(dialog, 1, ResourceDialog::ColOvertime), QStringLiteral("\u20ac1,851.75/h"));
    QCOMPARE(cell(dialog, 0, ResourceDialog::ColCostPer), QStringLiteral("\u20ac7"));
    QCOMPARE(child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("\u20ac1,234.5"));
    QCOMPARE(child<QLineEdit>(dialog, "costPerField")->text(), QStringLiteral("\u20ac7"));
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_ResourceDialog::escapeDoesNotClose()
{
    VLDocument doc;
    ResourceDialog dialog(&doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    child<QPushButton>(dialog, "okButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_ResourceDialog)
#include "tst_resourcedialog.moc"
