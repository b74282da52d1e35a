/*
 * One selection window serves all four payables listings, shaped by the Pagar::Relatorio it is
 * built with. The kind decides which fields show, the Enter chain and the default output. Filtro
 * reads the dates, supplier code and status into a Pagar::Filtro. BitBtn1Click selects the titles
 * into TabBalancete, groups them with Pagar::Agrupa and hands them to FormRelPagarQui for preview
 * or printing. Any close goes through closeEvent, which closes the open tables.
 */
#include "finance/FormRelPagarX.h"
#include "finance/RelatorioBase.h"
#include "platform/PageReport.h"

#include "finance/FormRelPagarQui.h"
#include "finance/PagarCampos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;
using Pagar::Relatorio;

namespace {

// Texts of one report kind; a null fornecedor means the supplier row is not laid out.
struct Config {
    const char* caption;
    const char* cabecalho;
    const char* fornecedor;  // caption of the supplier field; none in the paid-titles window
};

Config ConfigDe(Relatorio r)
{
    switch (r) {
    case Relatorio::Baixados:
        return {"Listagem de Titulos  Baixados", "Titulos Baixados", nullptr};
    case Relatorio::PorPeriodo:
        return {"Listagem de Titulos por Periodo", "Titulos por Periodo", "Codigo Fornecedor (0 = Todos)"};
    case Relatorio::PorFornecedor:
        return {"Listagem por Fornecedor", "Titulos por Fornecedor", "Codigo Fornecedo ( 0 =Todos)"};
    case Relatorio::Emitidos:
        return {"Listagem de Titulos Emitidos", "Titulos Emitidos", "Codigo Fornecedor ( 0 = Todos)"};
    }
    // Only for a value outside the enum; all three pointers are then null.
    return {};
}

}  // namespace

TFormRelPagarX::TFormRelPagarX(Relatorio r, QWidget* parent) : QDialog(parent), relatorio(r)
{
    const Config cfg = ConfigDe(r);
    setWindowTitle(QString::fromUtf8(cfg.caption));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QString::fromUtf8(cfg.cabecalho), this));

    auto* g = new QGridLayout;
    MaskEdit1 = PagarCampos::CampoData(this);
    MaskEdit2 = PagarCampos::CampoData(this);
    g->addWidget(new QLabel(QStringLiteral("Periodo"), this), 0, 0);
    g->addWidget(MaskEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    g->addWidget(MaskEdit2, 0, 3);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setMaximumWidth(100);
    // Edit1 and SpeedButton1 are created in every kind, even when hidden, so the connections below
    // and Filtro never meet a null pointer.
    SpeedButton1 = BotaoRapido(QStringLiteral("..."), this);
    if (cfg.fornecedor) {
        g->addWidget(new QLabel(QString::fromUtf8(cfg.fornecedor), this), 1, 0);
        g->addWidget(Edit1, 1, 1);
        g->addWidget(SpeedButton1, 1, 2);
    } else {
        Edit1->hide();
    }
    // The search button shows only in the by-supplier listing; in the other listings with a
    // supplier field the code is typed.
    SpeedButton1->setVisible(r == Relatorio::PorFornecedor);
    g->setColumnStretch(4, 1);
    lay->addLayout(g);

    RadioGroup2 = new RadioGroup(QStringLiteral("Opção"),
                                 {QStringLiteral("So em aberto"), QStringLiteral("Baixados"), QStringLiteral("Todos")}, 3, this);
    RadioGroup2->SetItemIndex(0);
    // Hidden in the paid and issued listings, yet Filtro still reads it, so those kinds always
    // pass index 0, "So em aberto".
    RadioGroup2->setVisible(r == Relatorio::PorPeriodo || r == Relatorio::PorFornecedor);
    lay->addWidget(RadioGroup2);
    RadioGroup1 = new RadioGroup(QStringLiteral("Opção"), {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 2, this);
    // The paid-titles listing keeps the group's initial index, while the others preset
    // "Video/Impressora". BitBtn1Click previews only on index 1.
    if (r != Relatorio::Baixados)
        RadioGroup1->SetItemIndex(1);
    lay->addWidget(RadioGroup1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\rCaso haja problema com a impressão\r"
                                       "talves seja necessario configurar a impressora\rno menu \"Configuração da impressora\""));
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn1, BitBtn2}));
    resize(480, 320);

    if (cfg.fornecedor)
        EnterVai(Edit1, MaskEdit1);
    EnterVai(MaskEdit1, MaskEdit2);
    if (r != Relatorio::Baixados)
        EnterVai(MaskEdit2, BitBtn1);
    // Only the by-supplier listing checks the code on leaving the field, and Edit1Exit closes the
    // whole window when the text is not numeric.
    if (r == Relatorio::PorFornecedor)
        AoSair(Edit1, [this] { Edit1Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormRelPagarX::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelPagarX::BitBtn1Click);
    // Uses close rather than reject, so closeEvent runs and the tables are closed.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

std::optional<Pagar::Filtro> TFormRelPagarX::Filtro()
{
    Pagar::Filtro f;
    f.relatorio = relatorio;
    try {
        f.de = PtBr::ToDate(MaskEdit1->text());
        f.ate = PtBr::ToDate(MaskEdit2->text());
    } catch (const PtBr::ConversionError& e) {
        Dialogs::Error(e.Message());
        return std::nullopt;
    }
    if (!IntervaloDatas(f.de, f.ate, MaskEdit2))
        return std::nullopt;
    // The paid-titles listing has no supplier field, so fornecedor stays as Pagar::Filtro sets it.
    if (relatorio != Relatorio::Baixados) {
        const auto codigo = CodigoDe(Edit1->text());
        // An unreadable code, e.g. "abc", is shown back as "0" and filters on supplier 0, meaning
        // all suppliers. A readable one is only trimmed in place.
        if (!codigo)
            Edit1->setText(QStringLiteral("0"));
        Edit1->setText(Edit1->text().trimmed());
        f.fornecedor = codigo.value_or(0);
    }
    // std::max maps an index of -1, no choice made, to the first status.
    f.situacao = Pagar::Situacao(std::max(0, RadioGroup2->ItemIndex()));
    return f;
}

void TFormRelPagarX::BitBtn1Click()
{
    // Disabled for the whole run and enabled again on every exit path below.
    BitBtn1->setEnabled(false);
    const auto f = Filtro();
    if (!f) {
        BitBtn1->setEnabled(true);
        return;
    }
    try {
        TabBalancete = Pagar::Seleciona(*Logon, *f);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn1->setEnabled(true);
        return;
    }
    // Jumps to 100 in one step once the selection returns.
    ProgressBar1->setValue(100);
    const QString periodo = MaskEdit1->text() + QStringLiteral(" A ") + MaskEdit2->text();
    if (RadioGroup1->ItemIndex() == 1) {
        FormRelPagarQui::Executa(relatorio, Pagar::Agrupa(relatorio, TabBalancete), periodo, true, this);
    } else {
        // Straight to the printer: a printer that refused the job is told, not passed over.
        QString erro;
        if (!FormRelPagarQui::Monta(relatorio, Pagar::Agrupa(relatorio, TabBalancete), periodo)->ImprimeNaImpressora(&erro))
            Dialogs::Notice(erro);
    }
    BitBtn1->setEnabled(true);
    // The paid-titles window stays open after a run; the others close.
    if (relatorio != Relatorio::Baixados)
        close();
}

void TFormRelPagarX::SpeedButton1Click()
{
    // The search result replaces the typed code as it stands.
    Edit1->setText(PagarCampos::BuscaFornecedor(this));
    Edit1->setFocus();
}

void TFormRelPagarX::Edit1Exit()
{
    if (EhNumero(Edit1->text()) != QLatin1String("S"))
        close();
}

void TFormRelPagarX::FormClose()
{
    // Runs on every close, including one started from Edit1Exit, so Logon is checked before use.
    if (Logon)
        Logon->FechaTabelas();
}

void TFormRelPagarX::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}
