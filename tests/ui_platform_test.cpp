// The real desktop side: Qt's message box and input box as the program
// sets them up, Russian texts in Qt's own menus, starting a program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/qt_platform.h"
#include "support/case_names.h"
#include "support/qt_print.h"

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Failure messages stream into a std::ostream, so Qt strings pass through here and come out as
// UTF-8.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Runs `act` on the next modal dialog once it is up, from the event loop
// that the dialog's own exec() runs. Gives up (and closes whatever is
// open) after a few seconds so a test can fail but never hang.
class ModalAnswer {
public:
    // Build this before the call that opens the dialog: that call blocks, and the timer fires
    // inside its nested event loop. Whatever `act` captures by reference has to outlive the
    // object. One object answers one dialog, because nothing restarts the timer after it has
    // acted.
    explicit ModalAnswer(std::function<void(QWidget*)> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        clock_.start();
        timer_.start();
    }
    // Tests assert this after the blocking call returns. False means the wait ran out and the
    // dialog was closed from outside, so the values meant to be recorded by `act` still hold their
    // initial contents.
    bool answered() const { return answered_; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopping comes before `act_`, since the action may run the event loop itself, as the
            // long text test does with processEvents(). A tick during that time would find the
            // same dialog still modal and run the action a second time.
            timer_.stop();
            answered_ = true;
            act_(modal);
            return;
        }
        // Closing the windows makes the dialog's exec() return, so the blocked test carries on.
        // `answered_` stays false on this path, which turns the timeout into a failed assertion in
        // the caller.
        if (clock_.elapsed() > 5000) {
            timer_.stop();
            for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool answered_ = false;
};

// Sorted because QDialogButtonBox arranges its buttons by the platform's layout rules, so the
// order on screen differs between desktops. A list compared with this one must be sorted the same
// way.
QStringList buttonTexts(const QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons()) texts << b->text();
    texts.sort();
    return texts;
}

// The match is on the whole text, so a caption with an added "&" would not be found. Hidden
// buttons are passed over, because a click has to land on something the user could press. Returns
// nullptr when nothing fits, which some callers use as the check itself.
QAbstractButton* buttonWithText(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text && b->isVisible()) return b;
    }
    return nullptr;
}

// Types any text, Cyrillic included, one key press per character.
void typeText(QWidget* widget, const QString& text)
{
    // The character travels in the event's text, which is what a line edit inserts, so no key code
    // for Cyrillic is needed. The loop goes by UTF-16 units: a character outside the Basic
    // Multilingual Plane would arrive as two presses.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class PlatformTest : public ::testing::Test {
protected:
    // Pending events run first so that windows on their way out have a chance to close. A window
    // left visible would fail here, in the test that opened it, and not disturb a later test,
    // whose ModalAnswer takes whichever modal widget is active.
    void TearDown() override
    {
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open: " << str(w->metaObject()->className());
    }

    platform::QtPlatform platform_;
};

// --- Message box -----------------------------------------------------------

struct BoxCase {
    Buttons buttons;
    // Has to be one of the buttons in the set, since the test compares it with the text of the
    // box's own default button.
    Answer defaultButton;
    const char* click;  // the button pressed; nullptr: Escape
    Answer expected;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << static_cast<int>(c.buttons) << "/" << (c.click ? c.click : "Escape");
}

// Builds the test's name from the set, the default and the press: {OkCancel, Ok, nullptr, Cancel}
// becomes "OkCancelDefaultOkPressEscape". `expected` is left out, so two cases differing in that
// alone would clash, and gtest needs unique names. Both arrays are indexed by enum value and must
// keep the order of Buttons and Answer.
std::string boxCaseName(const ::testing::TestParamInfo<BoxCase>& info)
{
    const BoxCase& c = info.param;
    const char* buttons[] = {"Ok", "OkCancel", "YesNoCancel", "YesNo"};
    const char* answers[] = {"Ok", "Cancel", "Yes", "No"};
    return std::string(buttons[static_cast<int>(c.buttons)]) + "Default" +
           answers[static_cast<int>(c.defaultButton)] + "Press" +
           (c.click ? caseName(c.click) : std::string("Escape"));
}

class RealMessageBox : public PlatformTest, public ::testing::WithParamInterface<BoxCase> {};

// The box exists just while messageBox() runs, so the lambda copies what it sees into locals and
// then presses a button; the comparisons follow once the call has returned. The text holds tags,
// an ampersand and a line break, so treating it as rich text would show up.
TEST_P(RealMessageBox, ShowsPlainTextRussianButtonsAndReturnsTheAnswer)
{
    const BoxCase& c = GetParam();
    const QString text = QStringLiteral("<b>x</b> & «Ладья»\nвторая строка");
    QStringList shownButtons;
    QString shownTitle, shownText, defaultText;
    // The starting values of the format and the icon differ from the expected ones, so a value
    // that was not recorded cannot pass for a right one.
    Qt::TextFormat format = Qt::RichText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool labelPlain = false;

    ModalAnswer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownTitle = box->windowTitle();
        shownText = box->text();
        format = box->textFormat();
        icon = box->icon();
        shownButtons = buttonTexts(box);
        if (box->defaultButton()) defaultText = box->defaultButton()->text();
        // The box's own format property says what was asked for; this looks at the label that
        // draws the text. `labelPlain` stays false if no label holds the text unchanged.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == text) labelPlain = label->textFormat() == Qt::PlainText;
        }
        // A click tests the mapping from button to answer. Escape goes to the box itself and tests
        // which button counts as the way out.
        if (c.click) {
            QAbstractButton* button = buttonWithText(box, QString::fromUtf8(c.click));
            ASSERT_NE(button, nullptr) << c.click;
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    const Answer result = platform_.messageBox(nullptr, text, QStringLiteral("Внимание!"),
                                               Icon::Question, c.buttons, c.defaultButton);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(shownTitle, QStringLiteral("Внимание!"));
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(labelPlain) << "the text is shown as typed, tags and all";
    EXPECT_EQ(icon, QMessageBox::Question);

    QStringList expectedButtons;
    switch (c.buttons) {
        case Buttons::Ok:
            expectedButtons = {QStringLiteral("ОК")};
            break;
        case Buttons::OkCancel:
            expectedButtons = {QStringLiteral("ОК"), QStringLiteral("Отмена")};
            break;
        case Buttons::YesNoCancel:
            expectedButtons = {QStringLiteral("Да"), QStringLiteral("Нет"),
                               QStringLiteral("Отмена")};
            break;
        case Buttons::YesNo:
            expectedButtons = {QStringLiteral("Да"), QStringLiteral("Нет")};
            break;
    }
    // Matches the sorting in buttonTexts(); without it the comparison would depend on the order in
    // which the captions are written above.
    expectedButtons.sort();
    EXPECT_EQ(shownButtons, expectedButtons);
    // Indexed by Answer, in the same order as `answers` in boxCaseName(): Ok, Cancel, Yes, No. A
    // new or moved enum value means changing both.
    const char* defaults[] = {"ОК", "Отмена", "Да", "Нет"};
    EXPECT_EQ(defaultText, QString::fromUtf8(defaults[static_cast<int>(c.defaultButton)]));
}

// The nullptr rows fix what Escape means for the four sets: Ok gives Ok, OkCancel and YesNoCancel
// give Cancel, YesNo gives No. Where the set has more than one button, the default in those rows
// differs from the expected answer, so returning the default on Escape would fail. {YesNo, No,
// "Да", Yes} does the same for a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealMessageBox,
    ::testing::Values(BoxCase{Buttons::Ok, Answer::Ok, "ОК", Answer::Ok},
                      BoxCase{Buttons::Ok, Answer::Ok, nullptr, Answer::Ok},
                      BoxCase{Buttons::OkCancel, Answer::Ok, "ОК", Answer::Ok},
                      BoxCase{Buttons::OkCancel, Answer::Cancel, "Отмена", Answer::Cancel},
                      BoxCase{Buttons::OkCancel, Answer::Ok, nullptr, Answer::Cancel},
                      BoxCase{Buttons::YesNoCancel, Answer::Yes, "Да", Answer::Yes},
                      BoxCase{Buttons::YesNoCancel, Answer::No, "Нет", Answer::No},
                      BoxCase{Buttons::YesNoCancel, Answer::Cancel, "Отмена", Answer::Cancel},
                      BoxCase{Buttons::YesNoCancel, Answer::Yes, nullptr, Answer::Cancel},
                      BoxCase{Buttons::YesNo, Answer::No, "Да", Answer::Yes},
                      BoxCase{Buttons::YesNo, Answer::No, "Нет", Answer::No},
                      BoxCase{Buttons::YesNo, Answer::Yes, nullptr, Answer::No}),
    boxCaseName);

TEST_F(PlatformTest, EnterAnswersWithTheDefaultButton)
{
    // Going through three defaults on the same set shows that Enter follows the argument and not a
    // fixed button.
    for (Answer defaultButton : {Answer::Yes, Answer::No, Answer::Cancel}) {
        // A fresh object is made in each round, as one stops polling after its first dialog. The
        // key goes to the dialog and not to a button, so the dialog has to find its default by
        // itself.
        ModalAnswer answer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        EXPECT_EQ(
            platform_.messageBox(nullptr, QStringLiteral("Сохранить?"), QStringLiteral("Внимание!"),
                                 Icon::Question, Buttons::YesNoCancel, defaultButton),
            defaultButton);
        ASSERT_TRUE(answer.answered());
    }
}

// warning() hands nothing back to compare, so what the lambda reads from the open box is the whole
// evidence: title, icon and a single button.
TEST_F(PlatformTest, WarningIsTheErrorBoxWithOneOk)
{
    QString title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalAnswer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        buttons = buttonTexts(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    platform_.warning(nullptr, QStringLiteral("Файл не найден."));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("ОК")});
}

// --- Input box -------------------------------------------------------------

TEST_F(PlatformTest, InputBoxStartsEmptyAndGivesTheTextOrNothing)
{
    struct Case {
        const char* press;  // "ОК", "Отмена" or nullptr for Escape
        // Qt's == treats a null and an empty QString as equal, so the two cancelled cases check
        // that no text comes back, not which of the two it is.
        QString expected;
    };
    // "Ё" lies outside the continuous А to я range in Unicode, and "<b>" would vanish if the text
    // were taken for markup.
    const QString typed = QStringLiteral("Ё. Щукин <b>");
    for (const Case& c : {Case{"ОК", typed}, Case{"Отмена", QString()}, Case{nullptr, QString()}}) {
        SCOPED_TRACE(c.press ? c.press : "Escape");
        QString title, startText;
        QStringList labels;
        bool okThere = false, cancelThere = false;
        ModalAnswer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            // Text and format are joined into one string, so a single comparison covers both. As
            // the list must equal one entry, a second visible label would fail the test too.
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisible())
                    labels << label->text() +
                                  (label->textFormat() == Qt::PlainText ? "|plain" : "");
            }
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            startText = edit->text();
            okThere = buttonWithText(dialog, QStringLiteral("ОК")) != nullptr;
            cancelThere = buttonWithText(dialog, QStringLiteral("Отмена")) != nullptr;
            // Typed in the cancelled cases as well: there the result must be empty although the
            // field held text.
            typeText(edit, typed);
            if (c.press)
                QTest::mouseClick(buttonWithText(dialog, QString::fromUtf8(c.press)),
                                  Qt::LeftButton);
            else
                QTest::keyClick(edit, Qt::Key_Escape);
        });
        const QString result =
            platform_.inputBox(nullptr, QStringLiteral("Введите новое имя пилота <i>x</i>:"),
                               QStringLiteral("Изменение имени"));
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(title, QStringLiteral("Изменение имени"));
        EXPECT_EQ(labels, QStringList{QStringLiteral("Введите новое имя пилота <i>x</i>:|plain")});
        EXPECT_EQ(startText, QString());
        EXPECT_TRUE(okThere);
        EXPECT_TRUE(cancelThere);
    }
}

// The frame draws a box's title in its own font, bold and often 11 pt,
// beside its icon and buttons, each about a line high: the box is that
// wide at least, or the title shows cut.
TEST_F(PlatformTest, InputBoxIsWideEnoughForItsTitle)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // pointSizeF() gives -1 for a font whose size is set in pixels; the maximum then yields 11, as
    // it does for a smaller title font.
    titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 11.0));
    const QFontMetrics title(titleFont);
    for (const QString& caption :
         {QStringLiteral("Изменение имени пилота"), QStringLiteral("Изменение названия команды")}) {
        SCOPED_TRACE(str(caption));
        int width = 0;
        ModalAnswer answer([&](QWidget* modal) {
            // frameGeometry() takes in the window frame, where the title is drawn; the size of the
            // dialog's contents would leave the frame out.
            width = modal->frameGeometry().width();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        platform_.inputBox(nullptr, QStringLiteral("Введите новое имя для пилота Лев Гу."),
                           caption);
        ASSERT_TRUE(answer.answered());
        // Three line heights stand for the icon and the buttons. With a caption 200 pixels wide
        // and a line height of 20, the box must be at least 260 wide.
        EXPECT_GE(width, title.horizontalAdvance(caption) + 3 * title.height());
    }
}

// --- Long texts in boxes -----------------------------------------------------

const QString kLongName = QString(5000, u'Ж');

// Says which of the texts is the long one. Both Input values open the input box; InputTyped keeps
// a short prompt and puts the long text into the field.
enum class LongBox { InputPrompt, InputTyped, Warning };

struct LongCase {
    const char* what;
    LongBox box;
    QString text;  // the prompt or the warning; typed text for InputTyped
};

// Prints the short name in place of the text, which runs to over a million characters in the
// largest case.
void PrintTo(const LongCase& c, std::ostream* out)
{
    *out << c.what;
}

class LongText : public PlatformTest, public ::testing::WithParamInterface<LongCase> {};

// Whatever the text, the box stays on the screen with its buttons whole,
// the start of its text shown, and the answer as typed.
TEST_P(LongText, KeepsTheBoxAndItsButtonsOnTheScreen)
{
    // The lambda measures the open dialog in global coordinates, then presses OK, which also shows
    // that the button can still be used. What it finds is gathered in lists of offending texts, so
    // a failure tells which button or label was off.
    const LongCase& c = GetParam();
    const QString prompt = c.box == LongBox::InputPrompt
                               ? c.text
                               : QStringLiteral("Введите новое имя для пилота Лев Гу.");
    QRect frame, screen;
    QStringList buttonsOff, labelsCut;
    QString shownText;
    ModalAnswer answer([&](QWidget* modal) {
        if (c.box == LongBox::InputTyped) {
            // Pasted, as a user would bring in a name this long.
            auto* edit = modal->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            QGuiApplication::clipboard()->setText(c.text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            // Confirms that the paste arrived and that no length limit cut it; otherwise the later
            // check of the result could not tell a lost paste from a lost answer.
            ASSERT_EQ(edit->text().size(), c.text.size());
        }
        // Lets pending layout and resize events finish, so the measurements below are of the
        // dialog's settled geometry.
        QApplication::processEvents();
        frame = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        const QRect inside(modal->mapToGlobal(QPoint(0, 0)), modal->size());
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            // A button has to lie on the usable screen and within the dialog's contents, and its
            // visible region must be its full rectangle. The last condition catches a button
            // clipped by a parent or covered by a sibling, which the two geometry checks would let
            // through.
            if (!screen.contains(at) || !inside.contains(at) ||
                button->visibleRegion() != QRegion(button->rect()))
                buttonsOff << button->text();
        }
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            // A label without text, such as one that holds a picture, would otherwise overwrite
            // `shownText` with an empty string.
            if (!label->isVisible() || label->text().isEmpty()) continue;
            shownText = label->text();
            const QRect at(label->mapToGlobal(QPoint(0, 0)), label->size());
            // A label narrower than its minimum size hint has less room than it asks for, so part
            // of its text would be cut. The message keeps 40 characters to stay readable.
            if (!screen.contains(at) || label->width() < label->minimumSizeHint().width())
                labelsCut << label->text().left(40);
        }
        QTest::mouseClick(buttonWithText(modal, QStringLiteral("ОК")), Qt::LeftButton);
    });
    QString result;
    if (c.box == LongBox::Warning)
        platform_.warning(nullptr, c.text);
    else
        result = platform_.inputBox(nullptr, prompt, QStringLiteral("Изменение имени пилота"));
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    EXPECT_TRUE(buttonsOff.isEmpty()) << str(buttonsOff.join(u','));
    EXPECT_TRUE(labelsCut.isEmpty()) << str(labelsCut.join(u','));
    // Just the first 12 characters are compared, as the middle of a long text may be replaced by
    // an ellipsis. For the usual prompt that is "Введите ново".
    const QString start = (c.box == LongBox::Warning ? c.text : prompt).left(12);
    EXPECT_TRUE(shownText.startsWith(start)) << str(shownText.left(60));
    if (c.box == LongBox::InputTyped) {
        EXPECT_EQ(result, c.text) << "the name comes back whole";
    }
}

// Gives 19 + 3000 * 6 = 18019 characters with blanks throughout, so the text can wrap, unlike
// kLongName, which is one unbroken word of 5000 letters.
QString manyWords()
{
    QString text = QStringLiteral("Ошибка в строке 7: ");
    for (int i = 0; i < 3000; ++i) text += QStringLiteral("слово ");
    return text;
}

// The cases strain the box in different directions: an unbroken word pushes its width, 300 or 400
// short lines push its height, and many words do so through wrapping. QString(1 << 20, ...) is
// 1048576 characters without a break. The first member becomes the test's name, so it must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongText,
    ::testing::Values(LongCase{"PromptWithALongName", LongBox::InputPrompt,
                               QStringLiteral("Введите новое имя для пилота ") + kLongName + u'.'},
                      LongCase{"PromptWithManyLines", LongBox::InputPrompt,
                               QStringLiteral("Введите имя\n").repeated(400)},
                      LongCase{"TypedLongName", LongBox::InputTyped, kLongName},
                      LongCase{"WarningWithALongName", LongBox::Warning,
                               QStringLiteral("Имя нельзя сохранить в файле сезона: «") +
                                   kLongName +
                                   QStringLiteral("» содержит знак, которого нет в Windows-1251.")},
                      LongCase{"WarningOfManyWords", LongBox::Warning, manyWords()},
                      LongCase{"WarningOfManyLines", LongBox::Warning,
                               QStringLiteral("Строка 1: неверное число.\n").repeated(300)},
                      LongCase{"WarningOfAMegabyte", LongBox::Warning, QString(1 << 20, u'ж')}),
    [](const ::testing::TestParamInfo<LongCase>& param) { return param.param.what; });

// Shortening has to take place in the middle: the beginning says what the text is about and the
// end completes the sentence. The shown prompt must also be shorter than the 5000 letters of the
// name alone, so adding an ellipsis without cutting would not pass.
TEST_F(PlatformTest, LongTextsInBoxesKeepTheirEnds)
{
    QString prompt, warning;
    ModalAnswer input([&](QWidget* modal) {
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (label->isVisible()) prompt = label->text();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    platform_.inputBox(nullptr, QStringLiteral("Введите новое имя для пилота ") + kLongName + u'.',
                       QStringLiteral("Изменение имени пилота"));
    ASSERT_TRUE(input.answered());
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Введите новое имя для пилота ЖЖ")));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("ЖЖ."))) << "the full stop after the name";
    EXPECT_TRUE(prompt.contains(QChar(0x2026))) << "an ellipsis where the name is cut";
    EXPECT_LT(prompt.size(), kLongName.size());

    const QString text = QStringLiteral("Имя «") + kLongName + QStringLiteral("» слишком длинное.");
    // `input` is still in scope, but its timer stopped when it acted, so it does not compete for
    // this second dialog.
    ModalAnswer box([&](QWidget* modal) {
        // Reads the text property of the box itself, so the shortening must already have been
        // applied to what the box was given.
        warning = qobject_cast<QMessageBox*>(modal)->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    platform_.warning(nullptr, text);
    ASSERT_TRUE(box.answered());
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Имя «ЖЖ")));
    EXPECT_TRUE(warning.endsWith(QStringLiteral("ЖЖ» слишком длинное."))) << str(warning.right(40));
    EXPECT_TRUE(warning.contains(QChar(0x2026)));
}

// --- Season texts in boxes ---------------------------------------------------

// Whether `label` puts `text` on screen character for character: its
// picture equals that of a plain label holding exactly that text.
bool showsAsTyped(QLabel* label, const QString& text)
{
    // Font, palette, alignment, wrapping, indent, margins and size are copied because each can
    // change the picture. This label has no buddy, so QLabel draws its "&" literally. Comparing
    // text() would not be enough: a label with a buddy returns the same text yet draws "&" as a
    // shortcut mark.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(text);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setIndent(label->indent());
    plain.setMargin(label->margin());
    plain.setContentsMargins(label->contentsMargins());
    plain.resize(label->size());
    // Both pictures are brought to one format without alpha, so the comparison rests on the
    // visible colours and not on how the pixels are stored.
    return plain.grab().toImage().convertToFormat(QImage::Format_RGB32) ==
           label->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct AmpersandCase {
    // Used as the test's name, hence letters only; the text with the ampersand is in `name`.
    const char* what;
    const char* name;
};

void PrintTo(const AmpersandCase& c, std::ostream* out)
{
    *out << c.name;
}

class SeasonTextInBoxes : public PlatformTest,
                          public ::testing::WithParamInterface<AmpersandCase> {};

TEST_P(SeasonTextInBoxes, ShowAmpersandsAsTheyAre)
{
    const QString prompt = QStringLiteral("Введите новое название команды ") +
                           QString::fromUtf8(GetParam().name) + u'.';
    bool inputShown = false, boxShown = false;
    ModalAnswer input([&](QWidget* modal) {
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            // Should the dialog have several visible labels, the last one visited decides the
            // result.
            if (label->isVisible()) inputShown = showsAsTyped(label, prompt);
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    platform_.inputBox(nullptr, prompt, QStringLiteral("Изменение названия команды"));
    ASSERT_TRUE(input.answered());
    EXPECT_TRUE(inputShown) << "the prompt shows the name as in the season file";

    ModalAnswer box([&](QWidget* modal) {
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            // Picks the label by its exact text, so that other labels in the box do not count. If
            // the box had altered the text, say by doubling the "&", no label would match and
            // `boxShown` would stay false.
            if (label->text() == prompt) boxShown = showsAsTyped(label, prompt);
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    platform_.warning(nullptr, prompt);
    ASSERT_TRUE(box.answered());
    EXPECT_TRUE(boxShown) << "a message box shows the name as in the season file";
}

// Read as shortcut marks, these would show differently: "&&" would shrink to one "&", and "&Заря"
// would lose its sign and underline the letter.
INSTANTIATE_TEST_SUITE_P(Names, SeasonTextInBoxes,
                         ::testing::Values(AmpersandCase{"OneAmpersand", "Ветер & Co"},
                                           AmpersandCase{"DoubledAmpersand", "Ветер && Co"},
                                           AmpersandCase{"AmpersandBeforeALetter", "&Заря"},
                                           AmpersandCase{"AmpersandAtTheEnd", "Заря &"}),
                         [](const ::testing::TestParamInfo<AmpersandCase>& param) {
                             return param.param.what;
                         });

// --- Qt's own texts ----------------------------------------------------------

TEST_F(PlatformTest, TextBoxContextMenuIsRussian)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("Кедр"));
    // The caller owns this menu. Being declared after `edit`, it is also destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // Qt puts the shortcut after a tab in the action's text: "&Копировать\tCtrl+C" is cut to
        // "&Копировать". This keeps the list independent of the platform's key bindings.
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    }
    EXPECT_EQ(texts, (QStringList{"&Отменить", "&Повторить", "&Вырезать", "&Копировать",
                                  "В&ставить", "Удалить", "Выделить всё"}));
}

// The menu the text box really opens, not only the one asked for.
TEST_F(PlatformTest, RightButtonOnATextBoxOpensTheRussianMenu)
{
    QLineEdit edit;
    edit.resize(120, 24);
    edit.show();
    // A popup needs a window that is really on the screen, so the test waits for that before
    // sending the event.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QStringList texts;
    QTimer timer;
    QElapsedTimer clock;
    clock.start();
    timer.setInterval(5);
    // ModalAnswer does not fit here: a menu is a popup, not a modal widget, and is found through
    // activePopupWidget(). After five seconds without a menu the timer stops with `texts` empty,
    // and the checks below fail.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer.stop();
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
            }
            menu->close();
        } else if (clock.elapsed() > 5000) {
            timer.stop();
        }
    });
    timer.start();
    // The event a right-button press becomes; the text box opens its
    // menu from it and waits in the menu's own loop.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10),
                            edit.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&edit, &press);
    // Runs the event loop until the lambda has stopped the timer, so the texts are complete before
    // they are checked, even if sendEvent() returned with the menu still open.
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 5000);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Копировать"))) << str(texts.join(u','));
    EXPECT_TRUE(texts.contains(QStringLiteral("Выделить всё"))) << str(texts.join(u','));
    edit.hide();
}

// --- Processes ---------------------------------------------------------------

class ProcessTest : public PlatformTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on `dir_`
    // existing. It lies inside `root_`, which removes itself and its contents when the fixture is
    // destroyed.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        dir_ = root_.filePath(QStringLiteral("папка с пробелами"));
        ASSERT_TRUE(QDir().mkpath(dir_));
    }

    QTemporaryDir root_;
    QString dir_;
};

// No shell and no quoting: a directory with blanks and an argument with a
// backslash arrive as they are.
TEST_F(ProcessTest, StartsTheProgramWithItsOneArgument)
{
    const QString program = dir_ + QStringLiteral("/varnek");
    const QString out = dir_ + QStringLiteral("/got");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script records the number of arguments, the first argument and its working directory. It
    // writes to a temporary name and then renames it, so "got" appears complete and the wait below
    // cannot read half a file. The quotes around $0 are needed because the path has blanks.
    script.write(
        "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$(pwd)\" > \"$0.tmp\" && mv \"$0.tmp\" "
        "\"$(dirname \"$0\")/got\"\n");
    // Closing writes out the buffered script before it is started, and Linux can refuse to execute
    // a file that is still open for writing.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QString error;
    ASSERT_TRUE(platform_.startProcess(program, {QStringLiteral("\\2002 мой.txt")}, &error))
        << str(error);
    // The program runs on its own after startProcess() returns, so its result file has to be
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 5000);
    QFile got(out);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // The leading "1" shows that the blank did not split the argument in two. The last part
    // expects the program to run in its own directory; canonicalPath() resolves symbolic links in
    // the temporary path, so it can match what `pwd` prints.
    EXPECT_EQ(QString::fromUtf8(got.readAll()),
              QStringLiteral("1|\\2002 мой.txt|") + QDir(dir_).canonicalPath());
}

TEST_F(ProcessTest, MissingOrNonExecutableProgramIsAReasonNotACrash)
{
    const QString missing = dir_ + QStringLiteral("/varnek");
    QString error;
    EXPECT_FALSE(platform_.startProcess(missing, {QStringLiteral("\\2002.txt")}, &error));
    EXPECT_NE(error.indexOf(missing), -1) << str(error);
    // Looks for the stem of the Russian word, so the message may use it in whichever grammatical
    // case it needs.
    EXPECT_NE(error.indexOf(QStringLiteral("программ")), -1) << str(error);

    // The same path now exists but lacks the execute permission, which is a different reason to
    // refuse.
    QFile plain(missing);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("не программа");
    plain.close();
    ASSERT_TRUE(plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // Without this the message from the first attempt would satisfy the check below.
    error.clear();
    EXPECT_FALSE(platform_.startProcess(missing, {QStringLiteral("\\2002.txt")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform_.startProcess(dir_, {}, &error)) << "a directory is no program";
}

TEST_F(PlatformTest, EndProgramLeavesTheEventLoopWithTheCode)
{
    // The zero timer fires once exec() is running. Called directly before it, a request to leave
    // would find no event loop to end. The code is not 0, so it cannot be mistaken for an ordinary
    // quit.
    QTimer::singleShot(0, [this] { platform_.endProgram(3); });
    EXPECT_EQ(QApplication::exec(), 3);
}

}  // namespace
