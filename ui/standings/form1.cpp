#include "ui/standings/form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/standings/stage_list.h"
#include "ui/standings/view_option.h"
#include "ui/standings/window_icon.h"
#include "ui/ui_setup.h"

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(ui::sansSerif(true));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(left, 536, 137, 25);
    button->setFont(ui::sansSerif(false));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Form1::Form1(season::Season& season, platform::Platform& platform, QWidget* parent)
    : QWidget(parent), s_(season), platform_(platform)
{
    setObjectName(QStringLiteral("Form1"));
    ui::setFixedFrame(this, 794, 575);
    ui::setBackground(this, 255, 255, 192);
    setWindowIcon(ui::standingsIcon());
    // The bold face resolved for the common script, like the regular one
    // in ui::setupApplication: Qt then reuses the stand-ins it found for
    // the missing family instead of looking them up again.
    (void)QFontMetrics(ui::sansSerif(true)).height();
    buildLayout();
    buildBoardTemplates();
    addCommandActions();
    // Qt runs its gesture recognizers on every event of a widget inside
    // one that takes gestures, as the viewports of the stage list and the
    // board take the touch pan from the start. They get it back once the
    // window is built (Form_Load): the thousands of events of building the
    // board skip the recognizers.
    setPanGestures(false);
}

void Form1::setPanGestures(bool on)
{
    QAbstractScrollArea* const areas[] = {List1, board_area_};
    for (QAbstractScrollArea* area : areas) {
        if (on)
            area->viewport()->grabGesture(Qt::PanGesture);
        else
            area->viewport()->ungrabGesture(Qt::PanGesture);
    }
}

Form1::~Form1() = default;

void Form1::buildLayout()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(72, 3, 641, 48);
    ui::setEtchedFrame(Frame1);
    ui::setBackground(Frame1, 255, 255, 192);

    Label4 = makeLabel(Frame1, QStringLiteral("Положение после этапа"), QRect(32, 20, 153, 17));
    Label4->setObjectName(QStringLiteral("Label4"));

    Option1 = new ViewOption(QStringLiteral("Пилоты"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(416, 20, 81, 17);
    Option2 = new ViewOption(QStringLiteral("Команды"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(528, 20, 97, 17);
    for (QRadioButton* option : {Option1, Option2}) {
        option->setFont(ui::sansSerif(true));
        ui::setBackground(option, 255, 255, 192);
    }
    Option1->setChecked(true);
    // `clicked` comes from the user only, never from setChecked in code.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });

    // The list sits on the window, over the middle of the frame.
    List1 = new StageList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(264, 15, 177, 30);
    List1->setFont(ui::sansSerif(true));
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });

    Label1 = makeLabel(this, QStringLiteral("По новой системе:"), QRect(72, 57, 281, 17));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = makeLabel(this, QStringLiteral("По старой системе:"), QRect(416, 57, 297, 17));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The headings are the board's too: a right press on them opens its menu.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);

    Rezults = makeButton(this, QStringLiteral("Результаты гонок"), 72);
    Rezults->setObjectName(QStringLiteral("Rezults"));
    Comm_sezon = makeButton(this, QStringLiteral("Сезон 2002"), 240);
    Comm_sezon->setObjectName(QStringLiteral("Comm_sezon"));
    Comm_about = makeButton(this, QStringLiteral("О программе"), 408);
    Comm_about->setObjectName(QStringLiteral("Comm_about"));
    Exit = makeButton(this, QStringLiteral("Выход"), 576);
    Exit->setObjectName(QStringLiteral("Exit"));
    // The four buttons share one palette object. The style keeps the face
    // it draws for a button by the palette's identity, among others: with
    // one palette the face is drawn once and copied for the other three.
    const QPalette buttons = ui::everyRoleSet(palette());
    for (QPushButton* button : {Rezults, Comm_sezon, Comm_about, Exit}) {
        button->setPalette(buttons);
        ui::pressOnEnter(button);
    }
    connect(Rezults, &QPushButton::clicked, this, [this] { Rezults_Click(); });
    connect(Comm_sezon, &QPushButton::clicked, this, [this] { Comm_sezon_Click(); });
    connect(Comm_about, &QPushButton::clicked, this, [this] { Comm_about_Click(); });
    connect(Exit, &QPushButton::clicked, this, [this] { Exit_Click(); });

    // Tab as the controls stand, left to right along the top row, then
    // along the bottom; the options were made before the list, inside the
    // frame, so the order is set here.
    QWidget* const tabOrder[] = {List1, Option1, Option2, Rezults, Comm_sezon, Comm_about, Exit};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The keyboard starts on the stage list, so the arrows pick stages:
    // on the options they would switch the view.
    List1->setFocus(Qt::OtherFocusReason);
}

bool Form1::Form_Load(const QString& argument)
{
    s_.sezon_file = argument.isEmpty() ? season::kDefaultSuffix : argument;
    if (s_.sezon_file == season::kDefaultSuffix) {
        setWindowTitle(QStringLiteral("Чемпионат 2003 г."));
        Comm_sezon->setText(QStringLiteral("Сезон 2002"));
    } else {
        setWindowTitle(QStringLiteral("Чемпионат 2002 г."));
        Comm_sezon->setText(QStringLiteral("Сезон 2003"));
    }
    s_.board_empty = -1;
    s_.board_mode = QStringLiteral("pil");
    s_.grid_mode = QStringLiteral("rez");
    // Centred on the screen when it first opens; once shown, the frame's
    // size is known and the whole window is centred.
    auto centre = [this] {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() -
                 QRect(QPoint(), frameGeometry().size()).center());
    };
    centre();
    show();
    centre();

    const season::FileResult read = season::Read_from_file(s_, s_.sezon_file);
    if (!read.ok) {
        setPanGestures(true);
        platform_.warning(this, read.message);
        return false;
    }
    Sozdanie_spiska_etapov();
    setPanGestures(true);
    return true;
}

QString Form1::otherSeasonSuffix() const
{
    return s_.sezon_file == season::kDefaultSuffix ? season::kOtherSuffix
                                                   : season::kDefaultSuffix;
}

QString Form1::otherSeasonProgram() const
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("varnek.exe");
#else
    const QString name = QStringLiteral("varnek");
#endif
    return season::applicationDirectory() + u'/' + name;
}

void Form1::Comm_sezon_Click()
{
    QString error;
    if (!platform_.startProcess(otherSeasonProgram(), {otherSeasonSuffix()}, &error)) {
        platform_.warning(this, QStringLiteral("Не удалось открыть другой сезон. %1").arg(error));
        return;
    }
    platform_.endProgram(0);
}

void Form1::Comm_about_Click()
{
    platform_.messageBox(
        this,
        QStringLiteral("Varnek — таблица чемпионата по автогонкам. Авторы: разработчики Varnek.\n"
                       "Файлы сезонов и README лежат в папке программы: %1")
            .arg(QDir::toNativeSeparators(season::applicationDirectory())),
        QStringLiteral("О программе"), platform::Icon::Information, platform::Buttons::Ok,
        platform::Answer::Ok);
}

void Form1::Exit_Click() { platform_.endProgram(0); }

void Form1::closeEvent(QCloseEvent* event)
{
    // The window has no close control; a close from the window manager
    // ends the program as Exit does (every change is already saved).
    event->accept();
    platform_.endProgram(0);
}
