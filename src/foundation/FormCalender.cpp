/*
 * Shows a month calendar in Brazilian Portuguese, opened on today's date and kept above other
 * windows. Qt's own navigation bar is hidden: the < and > buttons step the month, and Label1 shows
 * the title of the month on screen. The title is refreshed on every page change and every
 * selection change. OK accepts, and no date is read back.
 */
#include "foundation/FormCalender.h"

#include "platform/Relogio.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One static pt-BR locale serves both the calendar and the title; it is built on first use.
const QLocale& PtBrLocale()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}
}  // namespace

TFormCalender::TFormCalender(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendario Kestrom"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("<"), this);
    SpeedButton2 = new QPushButton(QStringLiteral(">"), this);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    Label1->setFont(f);
    topo->addWidget(SpeedButton1);
    topo->addWidget(Label1, 1);
    topo->addWidget(SpeedButton2);
    lay->addLayout(topo);
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setLocale(PtBrLocale());
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setSelectedDate(Relogio::Hoje());
    lay->addWidget(Calendar1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    lay->addWidget(BitBtn1, 0, Qt::AlignRight);
    // Only the arrows lose auto-default, so a focused arrow does not become the default button.
    for (QPushButton* b : {SpeedButton1, SpeedButton2})
        b->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, Calendar1, &QCalendarWidget::showPreviousMonth);
    connect(SpeedButton2, &QPushButton::clicked, Calendar1, &QCalendarWidget::showNextMonth);
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, &TFormCalender::Calendar1Change);
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TFormCalender::Calendar1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    Calendar1Change();
}

QString TFormCalender::Titulo(const QDate& data)
{
    return PtBrLocale().monthName(data.month(), QLocale::LongFormat) + QStringLiteral(", ") + QString::number(data.year());
}

void TFormCalender::Calendar1Change()
{
    // The title uses the page shown, not the selected date, so it follows the arrows; day 1 keeps
    // the date valid. For example, page 12/2021 gives "dezembro, 2021".
    Label1->setText(Titulo(QDate(Calendar1->yearShown(), Calendar1->monthShown(), 1)));
}
