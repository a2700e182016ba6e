/*
 * Loads, edits and stores the business details, two warranty texts, the cost method, the user code
 * and two pictures, which live in rows of the `info` table. The table in shownRows ties each text
 * row to its box, and both load and save walk it. Texts reach the database only through save,
 * while the cost choice, the user code and the pictures are written as soon as they change or
 * their box is left. Every focus change goes through moveFocus, which notices when the user code
 * is left. A picture is kept twice, as bytes in its row and as a working copy on disk, and the
 * screen shows the copy.
 */
#include "shell/BusinessInfo.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/KeyFilters.h"
#include "data/LiveDatabaseFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace vz {

namespace {

// The settings rows the window shows, with their boxes, in row order.
struct ShownRow {
    int nbr;
    const char* box;
    bool business; // stored trimmed and upper case; a blank text opens as its default
};

// The box numbers do not follow the row order: the fourth line of the first warranty is Text1 and
// its body Text9. Take the box from this table, never from its number.
const std::vector<ShownRow>& shownRows()
{
    static const std::vector<ShownRow> rows = {
        {InfoRow::BusinessName, "Text3", true},     {InfoRow::OwnerName, "Text2", true},
        {InfoRow::BusinessAddress, "Text4", true},  {InfoRow::BusinessPhone, "Text5", true},
        {InfoRow::Warranty1Line1, "Text6", false},  {InfoRow::Warranty1Line2, "Text7", false},
        {InfoRow::Warranty1Line3, "Text8", false},  {InfoRow::Warranty1Body, "Text9", false},
        {InfoRow::Warranty1Line4, "Text1", false},  {InfoRow::Warranty2Line1, "Text13", false},
        {InfoRow::Warranty2Line2, "Text12", false}, {InfoRow::Warranty2Line3, "Text11", false},
        {InfoRow::Warranty2Line4, "Text14", false}, {InfoRow::Warranty2Body, "Text10", false},
    };
    return rows;
}

// Only the four business rows have a default; any other row gives an empty text. The default is
// put in the box, not in the database, until the user saves.
QString defaultText(int nbr)
{
    switch (nbr) {
    case InfoRow::BusinessName:
        return QStringLiteral("Mardell AND CO");
    case InfoRow::OwnerName:
        return QStringLiteral("Mardell");
    case InfoRow::BusinessAddress:
        return QStringLiteral("Address");
    case InfoRow::BusinessPhone:
        return QStringLiteral("Contact Number");
    }
    return QString();
}

// The line boxes of a warranty, first line first, and its body box.
QStringList warrantyBoxes(int which)
{
    // Any value other than 1 selects the second warranty. The order matters: updateWarranty fills
    // the entries 0 and 1 as the first and second line.
    if (which == 1)
        return {QStringLiteral("Text6"), QStringLiteral("Text7"), QStringLiteral("Text8"),
                QStringLiteral("Text1"), QStringLiteral("Text9")};
    return {QStringLiteral("Text13"), QStringLiteral("Text12"), QStringLiteral("Text11"),
            QStringLiteral("Text14"), QStringLiteral("Text10")};
}

const QStringList& businessBoxOrder()
{
    // Name, business name, address, contact: the order Enter and Down move in.
    static const QStringList order = {QStringLiteral("Text2"), QStringLiteral("Text3"),
                                      QStringLiteral("Text4"), QStringLiteral("Text5")};
    return order;
}

// Stores the picture's bytes and length in its settings row, adding the row when it is missing.
void storePictureRow(Database& db, int which, const QByteArray& bytes)
{
    const Value length(qint64(bytes.size()));
    // An update of a missing row would change nothing and raise no error, so the row is counted
    // first.
    if (db.scalar(QStringLiteral("select count(*) from info where nbr=?"), {Value(which)})
            .toLong() == 0) {
        db.exec(QStringLiteral("insert into info (nbr, Picture, FileLength) values (?, ?, ?)"),
                {Value(which), Value(bytes), length});
    } else {
        // The row number comes last in the parameters, since its condition stands after the two
        // assignments.
        db.exec(
            QStringLiteral("update info set Picture=?, FileLength=? where %1").arg(singleInfoRow()),
            {Value(bytes), length, Value(which)});
    }
}

// Compares resolved paths, so two spellings of one file or a link to it count as the same. A file
// that does not exist has an empty canonical path; without the check for that, two missing files
// would compare as equal.
bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

const QString kUserCode = QStringLiteral("Text15");

} // namespace

BusinessInfo::BusinessInfo(AppSession& session, CaptionSetter setMainCaption,
                           std::function<void()> close)
    : m_session(session), m_setMainCaption(std::move(setMainCaption)), m_close(std::move(close))
{
}

// Anything but Monogram means the signature, here and in workingCopy.
QString BusinessInfo::pictureBox(int which)
{
    return which == Monogram ? QStringLiteral("ImgMono") : QStringLiteral("ImgSign");
}

// Fills missing values before reading them, so the order of the steps counts. The repairs ignore
// errors, so a failed one does not keep the window from opening, and the reads below have
// fallbacks of their own.
void BusinessInfo::load()
{
    Database& db = m_session.db();
    QList<int> rows;
    for (const ShownRow& row : shownRows())
        rows << row.nbr;

    // Only the rows of this window: the Null of any other setting keeps its meaning.
    ignoringErrors(db, [&] {
        QStringList marks;
        Params params;
        // One placeholder for each number: the 14 shown rows and the upper-case business name,
        // which has no box here but is written by save, make 15.
        for (int nbr : rows + QList<int>{InfoRow::BusinessNameUpper}) {
            marks << QStringLiteral("?");
            params << Value(nbr);
        }
        db.exec(QStringLiteral("update info set Vallu0='..' where Vallu0 is null and nbr in (%1)")
                    .arg(marks.join(QLatin1Char(','))),
                params);
    });

    // The values are matched to shownRows by index, which relies on `rows` having been filled from
    // it in the same order.
    const QList<Value> values = InfoStore(db).readRows(rows);
    if (m_setMainCaption)
        m_setMainCaption(QStringLiteral("INVOICE DESIGNER"));
    for (qsizetype i = 0; i < qsizetype(shownRows().size()); ++i) {
        const ShownRow& row = shownRows()[size_t(i)];
        QString text = values[i].textOr(QString());
        // Only a blank business text takes its default. The '..' written above is not blank and so
        // is not replaced.
        if (row.business && text.trimmed().isEmpty())
            text = defaultText(row.nbr);
        setText(QString::fromLatin1(row.box), text);
    }

    ShowBusinessPicture(Monogram);
    ShowBusinessPicture(Signature);

    ignoringErrors(db, [&] {
        db.exec(QStringLiteral("update info set Vallu2='0' where nbr=? and Vallu2 is null"),
                {Value(InfoRow::UseTrackingSale)});
    });
    // The owner name's row also carries the cost method in Vallu2: 1 for average, 0 for manual. A
    // Null becomes 1, so average cost is the choice until another is made, and this must happen
    // before the value is read below.
    ignoringErrors(db, [&] {
        db.exec(QStringLiteral("update info set Vallu2='1' where nbr=? and Vallu2 is null"),
                {Value(InfoRow::OwnerName)});
    });
    const Value cost = GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu2"),
                                     QStringLiteral("nbr=?"), {Value(InfoRow::OwnerName)});
    // Only sets the options and writes nothing back. Without a number the fallback 0.0 is not 1.0,
    // which selects manual cost.
    setAverageCost(cost.numberOr(0.0) == 1.0);

    // The stored user code is not shown: the box opens with "0".
    setText(kUserCode, QStringLiteral("0"));
}

// Each row is written under its own error guard, so one failed write does not stop the rest. All
// texts are trimmed, but only the business rows become upper case: " Main Road " is stored as
// "MAIN ROAD" there and as "Main Road" in a warranty line.
void BusinessInfo::save()
{
    Database& db = m_session.db();
    InfoStore info(db);
    for (const ShownRow& row : shownRows()) {
        QString value = text(QString::fromLatin1(row.box)).trimmed();
        if (row.business)
            value = value.toUpper();
        ignoringErrors(db, [&] { info.write(row.nbr, Value(value)); });
    }
    // Brings the boxes into line with the stored upper case. It must come before the next write,
    // which takes the business name from its box.
    for (const QString& box : businessBoxOrder())
        setText(box, text(box).toUpper());
    ignoringErrors(
        db, [&] { info.write(InfoRow::BusinessNameUpper, Value(text(QStringLiteral("Text3")))); });

    RunGlobals& globals = m_session.globals;
    // Read back from the database and not from the boxes, so that after a failed write the running
    // program goes on with what is really stored.
    globals.businessName = info.read(InfoRow::BusinessName).textOr(QString());
    globals.businessAddress = info.read(InfoRow::BusinessAddress).textOr(QString());
    globals.businessPhone = info.read(InfoRow::BusinessPhone).textOr(QString());
}

// Composes the first two lines from what the owner, address and business name boxes hold now,
// saved or not, and replaces any text in them. The other lines and the body stay, and nothing is
// stored until save.
void BusinessInfo::updateWarranty(int which)
{
    const QStringList boxes = warrantyBoxes(which);
    setText(boxes[0], QStringLiteral("I, ") + text(QStringLiteral("Text2")) +
                          QStringLiteral(", being a person resident of Pakistan carrying on "
                                         "business at ") +
                          text(QStringLiteral("Text4")));
    setText(boxes[1],
            QStringLiteral("under the name of  ") + text(QStringLiteral("Text3")) +
                QStringLiteral(" and being an authorized agent of the drug described as"));
}

// Empties the five boxes on the screen only; the stored texts stay until the next save.
void BusinessInfo::clearWarranty(int which)
{
    for (const QString& box : warrantyBoxes(which))
        setText(box, QString());
}

// Called by moveFocus when the focus goes from this box to another control. An empty box becomes
// "0" before the write, so a blank code is never stored. The code lives in Vallu2 of the
// UseTrackingSale row.
void BusinessInfo::userCodeLostFocus()
{
    if (text(kUserCode).trimmed().isEmpty())
        setText(kUserCode, QStringLiteral("0"));
    ignoringErrors(m_session.db(), [&] {
        InfoStore(m_session.db())
            .write(InfoRow::UseTrackingSale, InfoColumn::Vallu2, text(kUserCode));
    });
}

// Keeps the two options opposite, so exactly one is "1". It does not touch the database, which
// lets load use it; the two choose methods add the write.
void BusinessInfo::setAverageCost(bool average)
{
    m_averageCost = average;
    setText(QStringLiteral("Option1"), average ? QStringLiteral("1") : QStringLiteral("0"));
    setText(QStringLiteral("Option2"), average ? QStringLiteral("0") : QStringLiteral("1"));
}

void BusinessInfo::chooseAverageCost()
{
    setAverageCost(true);
    ignoringErrors(m_session.db(), [&] {
        InfoStore(m_session.db()).write(InfoRow::OwnerName, InfoColumn::Vallu2, Value("1"));
    });
}

void BusinessInfo::chooseManualCost()
{
    setAverageCost(false);
    ignoringErrors(m_session.db(), [&] {
        InfoStore(m_session.db()).write(InfoRow::OwnerName, InfoColumn::Vallu2, Value("0"));
    });
}

QString BusinessInfo::workingCopy(int which) const
{
    return m_session.services.paths.path(AppPaths::Path::MonoFolder) +
           (which == Monogram ? QStringLiteral("/Monogram.jpg") : QStringLiteral("/Sign.jpg"));
}

void BusinessInfo::ShowBusinessPicture(int which)
{
    const QString path = workingCopy(which);
    QImageReader reader(path);
    // The picture is decoded in full, not just found: a file that exists but cannot be read as an
    // image leaves the box empty.
    const bool readable = QFileInfo::exists(path) && !reader.read().isNull();
    // A new picture keeps the name of the one it replaces: it is shown afresh.
    setText(pictureBox(which), QString());
    if (readable)
        setText(pictureBox(which), path);
}

// Stores the bytes in the database first and replaces the working copy second, so a failure while
// copying leaves the new picture in its row. Each failure shows its message and ends the work; a
// cancelled choice or an empty file ends it without one.
void BusinessInfo::StoreBusinessPicture(int which)
{
    UiPrompt& prompt = m_session.services.prompt;
    const std::optional<QString> chosen =
        prompt.openFile(QString(), QString(), QStringLiteral("Graphics Files (*.jpg)"));
    if (!chosen || chosen->isEmpty())
        return;
    const auto fail = [&prompt](const QString& description) {
        prompt.message(PromptIcon::None, QString(), description);
    };

    // Comes before the file is opened, so a refused file is neither read nor stored.
    if (refuseLiveDatabaseFile(m_session.db(), prompt, *chosen))
        return;
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return;

    try {
        storePictureRow(m_session.db(), which, bytes);
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }

    // The working copy is written straight under its fixed name; the other files of the folder
    // are left alone. A chosen file that already is the working copy stays as it is.
    const QString target = workingCopy(which);
    if (!sameFile(*chosen, target)) {
        if (!AppPaths::ensureFolder(m_session.services.paths.path(AppPaths::Path::MonoFolder)))
            return fail(QStringLiteral("Path not found"));
        // QFile::copy does not overwrite, so the old copy has to go first. It is made writable
        // before that because Windows does not delete a read-only file.
        if (QFile::exists(target)) {
            QFile old(target);
            old.setPermissions(old.permissions() | QFileDevice::WriteOwner);
            if (!old.remove())
                return fail(old.errorString());
        }
        QFile source(*chosen);
        if (!source.copy(target))
            return fail(source.errorString());
    }
    // Also reached when the chosen file is the working copy itself, so the screen is refreshed in
    // both cases.
    ShowBusinessPicture(which);
}

// Only works out where a key leads; keyDown makes the move. Enter in Text2 gives Text3 with its
// text selected, and Enter in Text5 gives the save button. Down in Text5 and Up in Text2 give
// nothing, so those keys are left to others.
std::optional<BusinessInfo::FocusMove> BusinessInfo::focusMove(const QString& box, int key)
{
    const QStringList& order = businessBoxOrder();
    const qsizetype at = order.indexOf(box);
    if (at < 0)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (at == order.size() - 1)
            return FocusMove{QStringLiteral("Command1"), false};
        // Only the move into the business name box selects its text.
        return FocusMove{order[at + 1], at == 0};
    case Qt::Key_Down:
        if (at == order.size() - 1)
            return std::nullopt;
        return FocusMove{order[at + 1], false};
    case Qt::Key_Up:
        if (at == 0)
            return std::nullopt;
        return FocusMove{order[at - 1], false};
    }
    return std::nullopt;
}

bool BusinessInfo::keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    const std::optional<FocusMove> move = focusMove(control, key);
    if (!move)
        return false;
    // The save button takes the focus only while it is enabled; the key is taken all the same.
    if (m_screen.control(move->target).enabled) {
        moveFocus(move->target);
        if (move->selectAll)
            m_screen.selectAll(move->target);
    }
    return true;
}

UiPrompt* BusinessInfo::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Keys typed in the user code box go through the digit filter; for any other control the character
// passes unchanged.
int BusinessInfo::keyPress(const QString& control, int ascii)
{
    return control == kUserCode ? DigitsOnly(ascii) : ascii;
}

// The user code is digits by every road, as its keys type it.
forms::BoxForm BusinessInfo::boxForm(const QString& control)
{
    return control == kUserCode ? forms::BoxForm::whole(QStringLiteral("The user code"))
                                : forms::BoxForm();
}

void BusinessInfo::focusArrived(const QString& control)
{
    moveFocus(control);
}

// The one way the focus changes, whether by key or by the user's click, so leaving the user code
// box always stores it. The old focus must be read before placeFocus replaces it, and a move from
// the box to itself stores nothing.
void BusinessInfo::moveFocus(const QString& control)
{
    const QString left = m_screen.focus();
    m_screen.placeFocus(control);
    if (left == kUserCode && control != kUserCode)
        userCodeLostFocus();
}

// Maps the control names to actions, and unknown names do nothing. Label4 and Label5 fill and
// clear the first warranty, Label10 and Label9 the second. The three closing buttons do not save,
// so changed texts are dropped unless Command1 was clicked before.
void BusinessInfo::clicked(const QString& control)
{
    if (control == QLatin1String("Command1")) {
        save();
    } else if (control == QLatin1String("Command6") || control == QLatin1String("Command4") ||
               control == QLatin1String("Command2")) {
        if (m_close)
            m_close();
    } else if (control == QLatin1String("Command9")) {
        StoreBusinessPicture(Monogram);
    } else if (control == QLatin1String("Command3")) {
        StoreBusinessPicture(Signature);
    } else if (control == QLatin1String("Label4") || control == QLatin1String("Label10")) {
        updateWarranty(control == QLatin1String("Label4") ? 1 : 2);
    } else if (control == QLatin1String("Label5") || control == QLatin1String("Label9")) {
        clearWarranty(control == QLatin1String("Label5") ? 1 : 2);
    } else if (control == QLatin1String("Option1")) {
        chooseAverageCost();
    } else if (control == QLatin1String("Option2")) {
        chooseManualCost();
    }
}

} // namespace vz
