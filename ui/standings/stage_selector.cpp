#include "ui/standings/stage_selector.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include "report/standings_table.h"
#include "ui/standings/stage_list.h"
#include "ui/standings/view_option.h"
#include "ui/ui_setup.h"

StageSelector::StageSelector(season::Season& season, QWidget& window) : QObject(&window), s_(season)
{
    frame_ = new QGroupBox(&window);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setGeometry(72, 3, 641, 48);
    ui::setEtchedFrame(frame_);
    ui::setBackground(frame_, 255, 255, 192);

    caption_ = new QLabel(QStringLiteral("Положение после этапа"), frame_);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setGeometry(32, 20, 153, 17);
    caption_->setFont(ui::sansSerif(true));
    caption_->setObjectName(QStringLiteral("Label4"));

    pilots_ = new ViewOption(QStringLiteral("Пилоты"), frame_);
    pilots_->setObjectName(QStringLiteral("Option1"));
    pilots_->setGeometry(416, 20, 81, 17);
    teams_ = new ViewOption(QStringLiteral("Команды"), frame_);
    teams_->setObjectName(QStringLiteral("Option2"));
    teams_->setGeometry(528, 20, 97, 17);
    for (QRadioButton* option : {pilots_, teams_}) {
        option->setFont(ui::sansSerif(true));
        ui::setBackground(option, 255, 255, 192);
    }
    pilots_->setChecked(true);
    // `clicked` comes from the user only, never from setChecked in code.
    connect(pilots_, &QRadioButton::clicked, this, &StageSelector::pilotsChosen);
    connect(teams_, &QRadioButton::clicked, this, &StageSelector::teamsChosen);
    connect(pilots_, &QRadioButton::toggled, this, &StageSelector::viewShown);

    // The list sits on the window, over the middle of the frame.
    list_ = new StageList(&window);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(264, 15, 177, 30);
    list_->setFont(ui::sansSerif(true));
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit stageChosen(static_cast<season::Int>(row + 1));
    });

    // The keyboard starts on the stage list, so the arrows pick stages:
    // on the options they would switch the view.
    list_->setFocus(Qt::OtherFocusReason);
}

void StageSelector::fillStages()
{
    {
        // Filling the list must not choose a stage for each entry: only
        // the selection below does.
        const QSignalBlocker quiet(list_);
        for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e)
            list_->addItem(s_.etap_name[e]);
    }
    if (s_.etap_count < 1) {
        // No stage to select: the board lists everyone with no points.
        s_.posle_etapa = 0;
        emit stageChosen(static_cast<season::Int>(list_->currentRow() + 1));
        return;
    }
    s_.posle_etapa = report::lastStageWithResults(s_);
    list_->setCurrentRow(s_.posle_etapa - 1);
}

void StageSelector::clearStages()
{
    const QSignalBlocker quiet(list_);
    list_->clear();
}

QList<QWidget*> StageSelector::tabStops() const
{
    return {list_, pilots_, teams_};
}

void StageSelector::setPanGestures(bool on)
{
    if (on)
        list_->viewport()->grabGesture(Qt::PanGesture);
    else
        list_->viewport()->ungrabGesture(Qt::PanGesture);
}

void StageSelector::chooseView(bool pilots)
{
    // click() emits what a real click does; an option already on is not
    // clicked again, as a click on it changes nothing either.
    QRadioButton* option = pilots ? pilots_ : teams_;
    if (!option->isChecked()) option->click();
}
