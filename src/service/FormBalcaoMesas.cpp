/*
 * Draws the table map, chooses and opens a table, lists its items, and runs the screen's menu
 * entries. BitBtn24Click repaints the map buttons through MarcaMesa. mensagem and Edit1Exit set
 * the chosen table; when the table changes, they call NovoItem, using mesaDoItem_ to know the last
 * one. Both then call MostraLista, which loads lista_, mesaListada_ and TotalComanda and fills
 * DBGrid3 and the total labels. Later calls read lista_.temCabecalho and lista_.vendedor from that
 * state. Menu entries that need a grant ask Liberacao::Pede first, then open their window through
 * Abre, which returns the keys to this window.
 */
#include "service/FormBalcao.h"

#include "foundation/Acesso.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "service/FormBalcaoInterno.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QToolButton>

// The table map, choosing and opening a table, the item list, and the menu
// entries of the screen.

namespace {

using Balcao::Passo;
using Balcao::Tem;
using Balcao::kSenhaGarcom;

// The values index the nomes table in MarcaMesa, so they must stay 0, 1 and 2 in this order,
// matching "livre", "ocupado" and "fechado".
enum EstadoMesa { Livre = 0, Ocupada = 1, PreConta = 2 };

QString Dinheiro(const Decimal& d) { return PtBr::FormatFloat(u"0.00", d); }
// Right-aligned in 12 characters with the "##0.00" pattern, the form Label5 shows totals in.
QString TotalAlinhado(const Decimal& d) { return AlinhaDireita(QStringLiteral("##0.00"), 12, d); }

}  // namespace

// ---- Table map -----------------------------------------------------------------

void TFormBalcao::MarcaMesa(QToolButton* b, const QString& legenda, int estado)
{
    // Text and icon are set only when they differ from what the button shows, so repainting an
    // unchanged map does no widget work.
    const QString texto = LegendaExibida(legenda);
    if (b->text() != texto)
        b->setText(texto);
    // estado must be one of EstadoMesa: nomes has three entries and any other value reads past
    // them.
    static const char* const nomes[] = {"livre", "ocupado", "fechado"};
    const QLatin1String nome(nomes[estado]);
    // The "mapa" property remembers the last state drawn; an unchanged state skips the icon, the
    // property and the update.
    if (b->property("mapa").toString() == nome)
        return;
    // PreConta takes BtFechado's icon, Livre takes btlivre's, and Ocupada falls to BtOcupado's.
    b->setIcon(estado == Livre ? btlivre->icon() : estado == PreConta ? BtFechado->icon() : BtOcupado->icon());
    b->setProperty("mapa", nome);
    b->update();
}

// Only the page in view gets the tables. Page 1 of PageControl2 fills BotoesMesa2, any other page
// fills BotoesMesa3. For example, with 3 tables read, buttons 0 to 2 show them as occupied or in
// pre-account, and the rest show "." as free.
void TFormBalcao::BitBtn24Click()
{
    try {
        // A failure to delete the nameless tables is ignored, and the map is still drawn.
        Balcao::ApagaMesasSemNome();
    } catch (const SqlError&) {
    }
    const bool touch = PageControl2->currentIndex() == 1;
    QList<BotaoMesa> linhas;
    // If MapaMesas throws, the assignment never happens, linhas stays empty, and every button is
    // drawn free.
    Passo([&] { linhas = MapaMesas(touch, kBotoesMapa); });
    const QList<QToolButton*>& mostrado = touch ? BotoesMesa2 : BotoesMesa3;
    const QList<QToolButton*>& outro = touch ? BotoesMesa3 : BotoesMesa2;
    const QString livre = QStringLiteral(".");
    for (int n = 0; n < kBotoesMapa; ++n) {
        if (n < linhas.size())
            MarcaMesa(mostrado[n], linhas[n].legenda, linhas[n].preConta ? PreConta : Ocupada);
        else
            MarcaMesa(mostrado[n], livre, Livre);
        // The hidden page's buttons are all reset to free, so switching pages shows no stale
        // tables.
        MarcaMesa(outro[n], livre, Livre);
    }
}

// The table name is the button text up to its first line break, trimmed, so "12\r3 itens" gives
// "12". "Livre", "LIVRE" and "." stand for no table and give an empty name.
void TFormBalcao::mensagem(QAbstractButton* botao)
{
    QString nome = botao->text();
    const int quebra = nome.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    nome = (quebra >= 0 ? nome.left(quebra) : nome).trimmed();
    if (nome == QLatin1String("Livre") || nome == QLatin1String("LIVRE") || nome == QLatin1String("."))
        nome.clear();
    Edit1->setText(nome);
    // The item fields are reset only when a table was already chosen and this one differs.
    if (!mesaDoItem_.isEmpty() && nome != mesaDoItem_)
        NovoItem();  // another table's item starts from the presets
    mesaDoItem_ = nome;
    bool valido = true;
    try {
        MostraLista(nome);
    } catch (const SqlError&) {
        valido = false;
    }
    // A failed list read is reported only for a named table; then the focus is not moved and Edit2
    // keeps its text.
    if (!nome.isEmpty() && !valido) {
        Dialogs::Notice(QStringLiteral("  nome da mesa não é valido. ") + nome);
        return;
    }
    if (!lista_.temCabecalho) {
        Label37->setText(QStringLiteral("0,00"));
        Label5->setText(TotalAlinhado(Decimal()));
    }
    Edit2->clear();
    Edit1->setFocus();
}

// Refreshes the table last listed, but only if it had a header; otherwise it refreshes with an
// empty name. Empty tables are purged first, and the map is redrawn last.
void TFormBalcao::SpeedButton15Click()
{
    const QString nome = lista_.temCabecalho ? mesaListada_ : QString();
    Edit1->setText(nome);
    PurgaMesasVazias();
    Passo([&] { MostraLista(nome); });
    if (!lista_.temCabecalho)
        Edit1->clear();
    if (!Tem(OpcoesSCC5, kSenhaGarcom))
        PreencheVendedor(lista_.temCabecalho ? lista_.vendedor : 0);
    Edit1->setFocus();
    BitBtn24Click();
}

// ---- Item list -------------------------------------------------------------------

void TFormBalcao::AtuaMesaClick()
{
    Passo([this] { MostraLista(Edit1->text().trimmed()); });
}

// AtuaMesa can throw SqlError before anything here changes. On failure, lista_, mesaListada_,
// TotalComanda, the grid and the labels keep the previous table's values, and each caller catches
// the error.
void TFormBalcao::MostraLista(const QString& mesa)
{
    ListaComanda l = ::AtuaMesa(mesa);  // the tables module, not the hidden button
    lista_ = std::move(l);
    mesaListada_ = mesa;
    TotalComanda = lista_.totalComanda;

    DBGrid3->setRowCount(int(lista_.grupos.size()));
    for (int i = 0; i < lista_.grupos.size(); ++i) {
        const GrupoItem& g = lista_.grupos[i];
        // The columns are code, vend, product name, quantity and line total.
        const QStringList celulas{g.codigo, QString::number(g.vend), g.nomep, g.qtde.FormatTrim(),
                                  Dinheiro(g.Total())};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // The vend column (1) and the quantity and total columns (3 and 4) are right-aligned;
            // code and name stay left.
            if (c == 1 || c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid3->setItem(i, c, item);
        }
    }
    Label62->setText(lista_.garcom);
    Label4->setText(lista_.abertura);
    Label37->setText(Dinheiro(lista_.antecipado));
    Label5->setText(TotalAlinhado(lista_.aPagar));
}

void TFormBalcao::PreencheVendedor(int vendedor)
{
    // 0 means no waiter and leaves the field empty.
    Edit2->setText(vendedor != 0 ? QString::number(vendedor) : QString());
}

// ---- Opening and choosing a table --------------------------------------------------

void TFormBalcao::Edit1Exit()
{
    // An empty field leaves the chosen table, the item and the list as they were.
    if (Edit1->text().trimmed().isEmpty())
        return;
    try {
        // The name is normalized before it is compared with mesaDoItem_, so two spellings of the
        // same table do not reset the item.
        const QString nome = NormalizaEntradaMesa(Edit1->text());
        Edit1->setText(nome);
        // Departure: another table's item starts from the presets, never from what
        // was left half typed for the last one.
        if (!mesaDoItem_.isEmpty() && nome != mesaDoItem_)
            NovoItem();
        mesaDoItem_ = nome;
        // The name "999999" is refused with the closed-cash notice and cleared before the cash
        // period is checked.
        if (nome == QLatin1String("999999")) {
            Dialogs::Notice(kCaixaFechadoFavor);
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        // The period as the database holds it now: another terminal may have
        // closed it (or opened one) since the screen read it.
        if (CaixaAbertoAgora() != CaixaAtual)
            AtualizaCaixa();
        if (CaixaAtual == 0) {
            Dialogs::Notice(kCaixaEstaFechado);
            Edit1->clear();
            return;
        }
        // No open table can have a longer name: refused before anything is asked.
        if (nome.size() > kTamanhoNomeMesa) {
            Dialogs::Notice(kNomeLongo);
            Edit1->setFocus();
            Edit1->selectAll();
            return;
        }
        // Declining a reserved table keeps the focus here; accepting deletes its reservations
        // before the table is listed.
        if (Balcao::TemReserva(nome)) {
            if (!Dialogs::Ask(QStringLiteral("Mesa com Reserva"), QStringLiteral("Confirma abertura"), false)) {
                Edit1->setFocus();
                return;
            }
            Balcao::ApagaReservas(nome);
        }
        // A failure here, or in any step of this method, ends at the catch below, which shows the
        // database error.
        MostraLista(nome);
        // 0 (six digits once canonical) names no table: nothing is chosen or asked.
        if (nome == QLatin1String("0") || nome == QLatin1String("000000"))
            return;
        if (lista_.temCabecalho) {
            Edit1->setText(nome);
            if (!Tem(OpcoesSCC5, kSenhaGarcom))
                PreencheVendedor(lista_.vendedor);
            return;
        }
        // The question defaults to yes; answering no leaves the unopened table listed and the
        // focus unchanged.
        if (!Dialogs::Ask(QStringLiteral("Mesa não foi aberta, dejesa abrir?"), QStringLiteral("Aviso"), true))
            return;
        // Aberta and JaAberta go on to list the table and move to the waiter. NomeLongo and
        // CaixaFechado stop here, and CaixaFechado also re-reads the cash period.
        switch (AbreMesa(nome, Relogio::HoraAgora(), Relogio::Hoje())) {
        case Abertura::Aberta:
        case Abertura::JaAberta:
            break;
        case Abertura::NomeLongo:
            Dialogs::Notice(kNomeLongo);
            Edit1->setFocus();
            Edit1->selectAll();
            return;
        case Abertura::CaixaFechado:
            AtualizaCaixa();
            Dialogs::Notice(kCaixaEstaFechado);
            Edit1->clear();
            return;
        }
        Edit2->clear();
        MostraLista(nome);
        // Another terminal opened it at the same moment: its waiter stands.
        if (lista_.vendedor != 0 && !Tem(OpcoesSCC5, kSenhaGarcom))
            PreencheVendedor(lista_.vendedor);
        Edit2->setFocus();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormBalcao::Excluirtodasasmesas1Click()
{
    {
        // The braces end the grant before the purge runs, so it covers only this check.
        const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 16, this);
        if (!l)
            return;
    }
    // Asked first and told what went: the purge deleted tables with their items
    // without a word of which.
    QStringList achadas;
    int apagadas = 0;
    if (!Passo([&] {
            apagadas = PurgaMesasInvalidas([&](const QStringList& mesas) {
                achadas = mesas;
                // The callback records every table found and allows the purge only when the list
                // is not empty and the user confirms; the question defaults to no.
                return !mesas.isEmpty()
                       && Dialogs::Ask(QStringLiteral("Excluir estas mesas/comandas com erro no nome, com os seus "
                                                      "itens?\r") + mesas.join(QStringLiteral(", ")),
                                       QStringLiteral("Excluir mesas com erros"), false);
            });
        }))
        return;
    // With 5 tables found and apagadas at 3, the notice names the first three found; a declined
    // purge with tables found shows nothing.
    if (achadas.isEmpty())
        Dialogs::Notice(QStringLiteral(" Nenhuma mesa com erro encontrada  "));
    else if (apagadas > 0)
        Dialogs::Notice(QStringLiteral(" Mesas Excluidas  \r") + achadas.mid(0, apagadas).join(QStringLiteral(", ")));
    // Refreshes the list, the waiter and the map after the purge.
    SpeedButton15Click();
}

// ---- Menu entries ----------------------------------------------------------------

void TFormBalcao::EscondeMenusAusentes()
{
    // The menu entries that open one window, by the entry's name.
    static const std::pair<const char*, const char*> kJanelas[] = {
        {"AbrFecMovimentodoCaixa1", "TFormAbrFec"},   {"ComissaoporVenda1", "TFormComGar"},
        {"ImprimirCaixa1", "TFormFecha"},             {"ReImprimircomandafinalizada1", "TFormReCupom"},
        {"Despesasdocaixa1", "TFormDesp"},            {"SangriaeReforco1", "TFormSangria"},
        {"RelatorioCancelamentos1", "TFormRelCan"},   {"CadastrodeClientes1", "TFormCliente"},
        {"PesquisaCliente1", "TFormBusca"},           {"ReservadeMesa1", "TFormReserva"},
        {"VisualizarComandasjaFechada1", "TFormVisComFec"}, {"SetupConfiguraImpressao1", "TFormSetCom"},
        {"ConsumacaoMinima1", "TFormConsumacao"},     {"PreContadeFechamento1", "TFormFechasim"},
        {"RelatorioComandasemAberto1", "TFormListMesa"}};
    // An entry is shown only when Janelas::Existe reports its window class; an entry not found by
    // its name keeps its visibility.
    for (const auto& [nome, classe] : kJanelas)
        if (QAction* a = MainMenu1->findChild<QAction*>(QLatin1String(nome)))
            a->setVisible(Janelas::Existe(QLatin1String(classe)));
    // A menu left without entries goes too.
    for (QAction* topo : MainMenu1->actions()) {
        QMenu* m = topo->menu();
        if (!m)
            continue;
        const auto itens = m->actions();
        // A top menu whose entries are all hidden or separators is hidden as well.
        topo->setVisible(std::any_of(itens.cbegin(), itens.cend(),
                                     [](QAction* a) { return a->isVisible() && !a->isSeparator(); }));
    }
}

// Returns what Janelas::Abre reports, whether or not the window opened, and always reactivates
// this window afterwards.
bool TFormBalcao::Abre(const QString& classe)
{
    const bool aberta = Janelas::Abre(classe, this);
    // The keys come back here when the window closes.
    activateWindow();
    return aberta;
}

// Returns true once the grant is given, even if Abre fails; l stays in scope until Abre returns.
bool TFormBalcao::AbreLiberada(Regra regra, int bit, const QString& recusa, const QString& classe)
{
    // The grant lives while the window runs: its records name the supervisor.
    const Liberacao l = Liberacao::Pede(regra, bit, this);
    if (!l) {
        Dialogs::Notice(recusa);
        return false;
    }
    Abre(classe);
    return true;
}

void TFormBalcao::AbrFecMovimentodoCaixa1Click()
{
    if (!AbreLiberada(Regra::BitSupervisor, 16, kAcessoNegado, QStringLiteral("TFormAbrFec")))
        return;
    // After the cash window closes, the cash period is re-read, because it may have been opened or
    // closed there.
    AtualizaCaixa();
    Edit7->setText(QStringLiteral("1"));
}

void TFormBalcao::ComissaoporVenda1Click()
{
    // Only the master marks "S" and "C" may see commissions.
    if (OperadorMaster != QLatin1String("S") && OperadorMaster != QLatin1String("C")) {
        Dialogs::Notice(kUsuarioNegado);
        return;
    }
    Abre(QStringLiteral("TFormComGar"));
}

void TFormBalcao::ImprimirCaixa1Click()
{
    const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 64, this);
    if (!l) {
        Dialogs::Notice(kAcessoNegado);
        return;
    }
    // The cash print window receives MasterLiberado.
    Janelas::AbreCom(QStringLiteral("TFormFecha"), this, {MasterLiberado});
    activateWindow();
}

void TFormBalcao::ReImprimircomandafinalizada1Click() { Abre(QStringLiteral("TFormReCupom")); }

void TFormBalcao::Despesasdocaixa1Click()
{
    const Liberacao l = Liberacao::Pede(Regra::BitProprio, 32, this);
    if (!l) {
        Dialogs::Notice(kAcessoNegado);
        return;
    }
    // The cash period is re-read before the check, so a period opened or closed since the screen
    // read it is honoured.
    AtualizaCaixa();
    if (CaixaAtual == 0) {
        Dialogs::Notice(QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |"));
        return;
    }
    Abre(QStringLiteral("TFormDesp"));
}

void TFormBalcao::SangriaeReforco1Click()
{
    const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 32, this);
    if (!l) {
        Dialogs::Notice(kAcessoNegado);
        return;
    }
    AtualizaCaixa();
    if (CaixaAtual == 0) {
        Dialogs::Notice(QStringLiteral("     Caixa Fechado... abrir caixa primeiro      "));
        return;
    }
    Abre(QStringLiteral("TFormSangria"));
}

void TFormBalcao::RelatorioCancelamentos1Click() { Abre(QStringLiteral("TFormRelCan")); }

void TFormBalcao::CadastrodeClientes1Click()
{
    {
        const Liberacao l = Liberacao::Pede(Regra::BitProprio, 8, this);
        if (!l) {
            Dialogs::Notice(kAcessoNegado);
            return;
        }
        // A code left by an earlier lookup must not link a customer to the table.
        CodigoEscolhido.clear();
        if (!Abre(QStringLiteral("TFormCliente")))
            return;
    }
    // A customer is linked only when the window left a code and a table is typed.
    if (!CodigoEscolhido.isEmpty() && !Edit1->text().trimmed().isEmpty())
        Passo([this] { Balcao::VinculaCliente(Edit1->text(), CodigoEscolhido); });
}

void TFormBalcao::PesquisaCliente1Click()
{
    CodigoEscolhido.clear();
    if (!Abre(QStringLiteral("TFormBusca")))
        return;
    // The customer is looked up before the table is checked. Edit7 changes only for an open table;
    // there it is cleared when no customer comes back.
    Passo([this] {
        const std::optional<int> cliente = Balcao::ClienteExistente(CodigoEscolhido);
        const QString mesa = Edit1->text().trimmed();
        if (mesa.isEmpty() || !Balcao::MesaAberta(mesa))
            return;
        if (!CodigoEscolhido.isEmpty())
            Balcao::VinculaCliente(mesa, CodigoEscolhido);
        Edit7->setText(cliente ? QString::number(*cliente) : QString());
    });
}

void TFormBalcao::ReservadeMesa1Click() { Abre(QStringLiteral("TFormReserva")); }

void TFormBalcao::VisualizarComandasjaFechada1Click()
{
    AbreLiberada(Regra::BitSupervisor, 16, kAcessoNegado, QStringLiteral("TFormVisComFec"));
}

void TFormBalcao::SetupConfiguraImpressao1Click()
{
    Abre(QStringLiteral("TFormSetCom"));
    // The application message handler is installed again after the print setup window closes.
    InstalaAppMessage();
}

void TFormBalcao::ConsumacaoMinima1Click()
{
    AbreLiberada(Regra::MasterSupervisor, 0, kUsuarioNegado, QStringLiteral("TFormConsumacao"));
}

void TFormBalcao::PreContadeFechamento1Click() { Abre(QStringLiteral("TFormFechasim")); }
