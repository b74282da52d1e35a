/*
 * Shows the stock card rows of one product and period in a grid, with edit fields that mirror the
 * current row, and lets the operator change or delete one row at a time. Rele loads the rows into
 * linhas_ through Correcao::Lancamentos and fills the grid. Every change of the current cell
 * refills the fields through MostraAtual. The fields stay disabled until "Alterar Lanc." enables
 * them. Focus on the grid, navigation, confirm and delete each disable them again. Confirm and
 * delete pass the stored row and the operator to Correcao and then reload.
 */
#include "stock_reports/FormAltLan2.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "stock_reports/CamposEstoque.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormAltLan2::TFormAltLan2(const QString& codigo, const QDate& de, const QDate& ate, const QString& operador,
                           QWidget* parent)
    : QDialog(parent), codigo_(codigo), operador_(operador), de_(de), ate_(ate)
{
    setWindowTitle(QStringLiteral("Altera Lancamento"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Alterar Lancamento"), this));
    DBGrid1 = NovaGrade({QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("CCUSTO"),
                         QStringLiteral("HISTORICO"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")},
                        this);
    lay->addWidget(DBGrid1);
    // Navigator button 0 goes to the first row, 1 to the previous row, 2 to the next row and any
    // other value to the last row. The target is clamped: previous at row 0 stays at 0, and next
    // on the last of 5 rows stays at row 4. Moving also closes editing, and currentCellChanged
    // refills the fields from the new row.
    auto* nav = Cadastro::Navegador(this, [this](int b) {
        const int n = DBGrid1->rowCount();
        if (n == 0)
            return;
        const int r = DBGrid1->currentRow();
        const int alvo = b == 0 ? 0 : b == 1 ? std::max(0, r - 1) : b == 2 ? std::min(n - 1, r + 1) : n - 1;
        DBGrid1->setCurrentCell(alvo, 0);
        Habilita(false);
    });
    lay->addWidget(nav);
    auto* f = new QFormLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setReadOnly(true);
    DBEdit2 = CamposEstoque::Data(this);
    DBEdit3 = new QLineEdit(this);
    DBEdit3->setMaxLength(120);  // the whole stored history
    Cadastro::Maiusculas(DBEdit3);
    DBEdit4 = new QLineEdit(this);
    DBEdit5 = new QLineEdit(this);
    f->addRow(QStringLiteral("Codigo"), DBEdit1);
    f->addRow(QStringLiteral("Data"), DBEdit2);
    f->addRow(QStringLiteral("Historico"), DBEdit3);
    f->addRow(QStringLiteral("Entrada"), DBEdit4);
    f->addRow(QStringLiteral("Saida"), DBEdit5);
    lay->addLayout(f);
    BitBtn4 = new QPushButton(QStringLiteral("&Alterar Lanc."), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirma"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Retornar"), this);
    for (QPushButton* b : {BitBtn4, BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn4, BitBtn1, BitBtn2, BitBtn3}));
    // Enter walks through the fields in this order and ends on Confirma.
    Cadastro::EnterCadeia({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, BitBtn1});
    Cadastro::CampoNumero(DBEdit4, QStringLiteral("Entrada"), Cadastro::TipoNumero::Quantidade, ValoresDigitados::kSaldo);
    Cadastro::CampoNumero(DBEdit5, QStringLiteral("Saida"), Cadastro::TipoNumero::Quantidade, ValoresDigitados::kSaldo);
    // The filter lets any focus on the grid close editing; see eventFilter.
    DBGrid1->installEventFilter(this);
    // This fires for every current-cell change, including those made by Rele and by the navigator,
    // so the fields always show the selected row.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { MostraAtual(); });
    connect(BitBtn4, &QPushButton::clicked, this, &TFormAltLan2::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAltLan2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAltLan2::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
    // The first load also leaves the fields disabled.
    Rele();
}

bool TFormAltLan2::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::FocusIn)
        Habilita(false);
    // The event is still passed on, so the grid takes focus as usual.
    return QDialog::eventFilter(o, e);
}

void TFormAltLan2::Habilita(bool sim)
{
    // DBEdit1 is toggled too, but it stays read-only. BitBtn1Click takes DBEdit2's enabled state
    // as the sign that editing is open.
    for (QLineEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5})
        e->setEnabled(sim);
}

void TFormAltLan2::Rele()
{
    // The current row is taken before the reload so the selection stays near its place. Row 7 with
    // only 5 rows left after a delete becomes row 4. An empty result selects nothing, and
    // MostraAtual then clears the fields.
    const int r = DBGrid1->currentRow();
    // Executa's result is not checked here; the grid is built from whatever linhas_ holds
    // afterwards.
    CamposEstoque::Executa([this] { linhas_ = Correcao::Lancamentos(*Logon, codigo_, de_, ate_); });
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < linhas_.size(); ++i) {
        const Correcao::Lancamento& l = linhas_[i];
        // A row without a date shows an empty cell. The grid shows quantities without trailing
        // zeros, while the edit fields show three decimals.
        const QStringList c{l.codigo, l.data ? PtBr::FormatDate(*l.data) : QString(), l.ccusto.toString(),
                            l.historico, l.entrada.FormatTrim(), l.saida.FormatTrim()};
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(i, k, new QTableWidgetItem(c[k]));
    }
    if (!linhas_.isEmpty())
        DBGrid1->setCurrentCell(std::clamp(r, 0, int(linhas_.size()) - 1), 0);
    MostraAtual();
    Habilita(false);
}

void TFormAltLan2::MostraAtual()
{
    const int r = DBGrid1->currentRow();
    // A current row of -1, or one past the loaded rows, clears every field.
    const bool ha = r >= 0 && r < linhas_.size();
    DBEdit1->setText(ha ? linhas_[r].codigo : QString());
    DBEdit2->setText(ha && linhas_[r].data ? PtBr::FormatDate(*linhas_[r].data) : QString());
    DBEdit3->setText(ha ? linhas_[r].historico : QString());
    DBEdit4->setText(ha ? linhas_[r].entrada.Format(3) : QString());
    DBEdit5->setText(ha ? linhas_[r].saida.Format(3) : QString());
}

void TFormAltLan2::BitBtn4Click()
{
    // An empty list leaves the fields disabled.
    if (linhas_.isEmpty())
        return;
    Habilita(true);
    DBEdit1->setFocus();
}

void TFormAltLan2::BitBtn1Click()
{
    const int r = DBGrid1->currentRow();
    // Confirm acts only while editing is open and a row is current. Otherwise it just closes
    // editing.
    if (r < 0 || r >= linhas_.size() || !DBEdit2->isEnabled()) {
        Habilita(false);
        return;
    }
    // The copy keeps every other column of the stored row, such as codigo and ccusto. Only the
    // date, history and quantities are replaced.
    Correcao::Lancamento novo = linhas_[r];
    // A quantity that is no number is refused naming its field.
    const std::optional<Decimal> ent = Cadastro::LeCampo(DBEdit4, std::nullopt);
    // The exit is read only when the entry converted, so one click gives at most one refusal.
    // Editing stays open so the value can be corrected.
    const std::optional<Decimal> sai = ent ? Cadastro::LeCampo(DBEdit5, std::nullopt) : std::nullopt;
    if (!ent || !sai)
        return;
    const std::optional<QDate> data = CamposEstoque::LeData(DBEdit2);
    // A date that does not convert also keeps editing open.
    if (!data) {
        Dialogs::Notice(QStringLiteral("|      Erro no preenchimento...      |"));
        return;
    }
    novo.data = data;
    novo.historico = DBEdit3->text();
    novo.entrada = *ent;
    novo.saida = *sai;
    QString recusa;
    // The stored row and the edited copy are both passed, together with the operator. A non-empty
    // returned text is a refusal and is shown.
    if (CamposEstoque::Executa([&] { recusa = Correcao::Altera(*Logon, linhas_[r], novo, operador_); })
        && !recusa.isEmpty())
        Dialogs::Notice(recusa);
    // The reload happens whether the change was accepted or refused. It closes editing and shows
    // the stored values again.
    Rele();
}

void TFormAltLan2::BitBtn2Click()
{
    const int r = DBGrid1->currentRow();
    // Nothing changes without a current row or when the question is declined, but editing is
    // closed in every case.
    if (r >= 0 && r < linhas_.size() && Cadastro::PerguntaExclui()) {
        QString recusa;
        if (CamposEstoque::Executa([&] { recusa = Correcao::Exclui(*Logon, linhas_[r], operador_); }) && !recusa.isEmpty())
            Dialogs::Notice(recusa);
        Rele();
    }
    Habilita(false);
}
