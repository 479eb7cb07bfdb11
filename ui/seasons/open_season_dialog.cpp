/*
 * Shows the season entries it is given as rows of a tree and keeps the suffix of the one picked.
 * Each row carries the index of its entry in seasons_, which is filled once in the constructor and
 * not changed afterwards, so the index stays good for the dialog's life. The button, an activated
 * row and a double click all end in openCurrent(), which checks the row, stores the suffix and
 * accepts. Cancelling leaves the suffix empty.
 */
#include "ui/seasons/open_season_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/seasons/season_lists.h"
#include "ui/ui_setup.h"

namespace {

// Where an item keeps the index of its season.
constexpr int kSeasonRole = Qt::UserRole;

// Stages run out of the total: 3 run of 16 gives «3 из 16».
QString stagesText(const catalog::SeasonEntry& entry)
{
    return QStringLiteral("%1 из %2").arg(entry.stagesRun).arg(entry.stageCount);
}

}  // namespace

OpenSeasonDialog::OpenSeasonDialog(std::vector<catalog::SeasonEntry> seasons, QWidget* parent)
    : QDialog(parent), seasons_(std::move(seasons))
{
    setObjectName(QStringLiteral("OpenSeason"));
    setWindowTitle(QStringLiteral("Открыть сезон"));
    setModal(true);
    setFont(ui::sansSerif(false));
    ui::setBackground(this, 255, 255, 192);

    auto* caption = new QLabel(QStringLiteral("&Сезоны в папке программы:"), this);
    caption->setTextFormat(Qt::PlainText);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("SeasonList"));
    caption->setBuddy(list_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("Сезон"), QStringLiteral("Этапы"),
                            QStringLiteral("Лидер по новой системе")});
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    list_->setAutoFillBackground(true);
    list_->setPalette(QPalette());

    // The first row that can be opened, selected below; stays null when none can.
    QTreeWidgetItem* first = nullptr;
    for (size_t i = 0; i < seasons_.size(); ++i) {
        const catalog::SeasonEntry& entry = seasons_[i];
        // Constructing the item with the tree as parent appends it and gives the tree ownership,
        // so rows keep the order of seasons_.
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QStringLiteral("%1 г.").arg(entry.year));
        item->setData(0, kSeasonRole, static_cast<int>(i));
        if (entry.openable) {
            item->setText(1, stagesText(entry));
            item->setText(2, entry.leader.isEmpty() ? QStringLiteral("—") : entry.leader);
            if (!first) first = item;
        } else {
            // Listed, so the file is not a mystery, but cannot be chosen.
            item->setText(1, QStringLiteral("—"));
            item->setText(2, entry.problem);
            // Both flags go: without them the row can be neither selected nor taken by openItem or
            // openCurrent().
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        }
    }

    open_ = new QPushButton(QStringLiteral("&Открыть"), this);
    open_->setObjectName(QStringLiteral("OpenButton"));
    open_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("О&тмена"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* button : {open_, cancel_}) ui::pressOnEnter(button);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    // The empty list means there are no button rows to fold; only the size is fitted.
    seasons::fitToScreen(*this, {}, QSize(560, 320));

    auto updateOpen = [this] {
        // A row can stay current after Ctrl+click has deselected it, so being current is not
        // enough.
        open_->setEnabled(list_->currentItem() && list_->currentItem()->isSelected());
    };
    connect(list_, &QTreeWidget::itemSelectionChanged, this, updateOpen);
    // Enter or a double click on a row opens it, whatever the desktop
    // says activates an item.
    auto openItem = [this](QTreeWidgetItem* item) {
        if (item && (item->flags() & Qt::ItemIsEnabled)) openCurrent();
    };
    connect(list_, &QTreeWidget::itemActivated, this, openItem);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, openItem);
    connect(open_, &QPushButton::clicked, this, &OpenSeasonDialog::openCurrent);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    if (first) {
        list_->setCurrentItem(first);
        first->setSelected(true);
    }
    // With no row to open, no selection signal comes, and the button would stay enabled without
    // this call.
    updateOpen();
    list_->setFocus();
}

void OpenSeasonDialog::openCurrent()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected() || !(item->flags() & Qt::ItemIsEnabled)) return;
    // Stored before accept(), so a slot on accepted() already finds the suffix.
    chosen_ = seasons_[static_cast<size_t>(item->data(0, kSeasonRole).toInt())].suffix;
    accept();
}
