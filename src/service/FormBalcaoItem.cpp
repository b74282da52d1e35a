#include "service/FormBalcao.h"

#include "closing/Campos.h"
#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/ValoresDigitados.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/TeclasAdiantadas.h"
#include "service/Cozinha.h"
#include "service/FormBalcaoInterno.h"
#include "service/Lancamento.h"
#include "service/MonitorCozinha.h"

#include <QTimer>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

// The comandas page's item entry: the focus order of the fields, the code field
// resolved into a priced item, sizes, fractions and add-ons, the confirmation,
// the batch kitchen command, the kitchen order numbering and the monitor page.

namespace {

using Balcao::Passo;
using Balcao::Tem;
using Balcao::kSenhaGarcom;

constexpr int kUmGarcom = 32;       // SCC5: the waiter of a comanda cannot be changed
constexpr int kGarcomPadrao = 64;   // SCC5: the waiter field proposes "1"
constexpr int kAlturaGrade = 75;
constexpr int kAlturaGradeAberta = 289;

const QString kAtivarPromocao = QStringLiteral("Ativar Promoção");

bool EhEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Entering and key handlers of one field. Entering counts only when the user (or
// the code) moves the focus there, not when the window gets it back from a dialog.
class CampoItem : public QObject {
public:
    CampoItem(QWidget* campo, std::function<void()> entra, std::function<bool(int)> tecla)
        : QObject(campo), entra_(std::move(entra)), tecla_(std::move(tecla))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && entra_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                entra_();
        } else if (e->type() == QEvent::KeyPress && tecla_) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            return tecla_(k->key());
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> entra_;
    std::function<bool(int)> tecla_;
};

QString Dinheiro(const Decimal& d) { return PtBr::FormatFloat(u"0.00", d); }

}  // namespace

const QString TFormBalcao::kDigiteZero = QStringLiteral("Digite 0 [zero] para pesquisar produto");
const QString TFormBalcao::kNomeDoProduto = QStringLiteral("Nome do Produto");
const QString TFormBalcao::kComandaFechada =
    QStringLiteral("|           Comanda Fechada           |\r|   Reabrir para novos lançamentos    |");

void TFormBalcao::LigaItem()
{
    new CampoItem(Edit1, [this] { Edit1Enter(); }, [this](int k) { return Edit1KeyPress(k); });
    new CampoItem(Edit2, [this] { Edit2Enter(); }, [this](int k) { return Edit2KeyPress(k); });
    new CampoItem(Edit3, [this] { Edit3Enter(); }, [this](int k) { return Edit3KeyPress(k); });
    new CampoItem(ComboBox1, nullptr, [this](int k) { return ComboBox1KeyPress(k); });
    new CampoItem(Edit4, [this] { Edit4Enter(); }, [this](int k) { return Edit4KeyPress(k); });
    new CampoItem(Edit6, [this] { Edit6Enter(); }, [this](int k) { return Edit6KeyPress(k); });
    new CampoItem(Edit5, [this] { Edit5Enter(); }, nullptr);
    new CampoItem(Edit44, [this] { Edit44Enter(); }, [this](int k) { return Edit44KeyPress(k); });
    new CampoItem(DBGrid4, [this] { DBGrid4Enter(); }, [this](int k) { return DBGrid4KeyPress(k); });
    new CampoItem(Edit41, nullptr, [this](int k) { return Edit40KeyPress(k); });
    AoSair(Edit2, this, [this] { Edit2Exit(); });
    AoSair(Edit3, this, [this] { Edit3Exit(); });
    AoSair(ComboBox1, this, [this] { ComboBox1Exit(); });
    AoSair(Edit4, this, [this] { Edit4Exit(); });
    AoSair(Edit5, this, [this] { Edit5Exit(); });
    AoSair(Edit44, this, [this] { Edit44Exit(); });
    AoSair(DBGrid4, this, [this] { DBGrid4Exit(); });

    // A code typed over a resolved one is unresolved again: the confirmation must
    // not store the new code under the old product's name and price.
    connect(Edit3, &QLineEdit::textEdited, this, [this] {
        if (Label9->text() != kDigiteZero) {
            Label9->setText(kDigiteZero);
            ProdutoAtual.reset();
        }
    });
    // Size priced as shown: the price follows every change of the size list, so
    // F2 or Enter right after an arrow key launches the size on screen.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!ComboBox1->isHidden())
            SpeedButton12Click();
    });
    connect(DBGrid4, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid4DblClick(); });
    connect(SpeedButton30, &QToolButton::clicked, this, &TFormBalcao::SpeedButton30Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TFormBalcao::SpeedButton11Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TFormBalcao::SpeedButton12Click);
    connect(Botaoacomp, &QToolButton::clicked, this, &TFormBalcao::BotaoacompClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBalcao::BitBtn1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TFormBalcao::CheckBox2Click);
    connect(Button7, &QPushButton::clicked, this, &TFormBalcao::Button4Click);
    connect(Button4, &QPushButton::clicked, this, &TFormBalcao::Button4Click);
    setTabOrder(Edit44, BitBtn1);
    Label9->setText(kNomeDoProduto);
}

void TFormBalcao::MarcaCamposNumero()
{
    for (QLineEdit* e : {Edit2, Edit4, Edit5, Edit6, Edit17, Edit18, Edit26, Edit29, Edit35, Edit45, Edit46})
        SelecionaAoEntrar(e);
    using Cadastro::TipoNumero;
    // The comanda page's launch refuses a negative quantity by the quantity rule.
    Cadastro::CampoNumero(Edit4, QStringLiteral("Quant."), TipoNumero::Quantidade, ValoresDigitados::kQuantidadeComSinal);
    Cadastro::CampoNumero(Edit5, QStringLiteral("Valor"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit17, QStringLiteral("Quantidade"), TipoNumero::Quantidade, ValoresDigitados::kQuantidadeComSinal);
    Cadastro::CampoNumero(Edit18, QStringLiteral("Valor"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit29, QStringLiteral("Descontos %"), TipoNumero::Percentual);
    Cadastro::CampoNumero(Edit35, QStringLiteral("Descontos"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit46, QStringLiteral("Valor Recebido"), TipoNumero::Dinheiro);
}

// ---- Helpers ---------------------------------------------------------------------

bool TFormBalcao::Promocao() const { return SpeedButton6->text() != kAtivarPromocao; }

void TFormBalcao::MostraAcompanha()
{
    DBGrid4->setRowCount(int(Acompanha.linhas.size()));
    for (int i = 0; i < Acompanha.linhas.size(); ++i) {
        const LinhaAcompanha& l = Acompanha.linhas[i];
        auto* x = new QTableWidgetItem(l.X);
        x->setTextAlignment(Qt::AlignCenter);
        auto* produto = new QTableWidgetItem(l.Produto);
        // A chosen add-on stands out from the ones only offered.
        if (l.Escolhido()) {
            for (QTableWidgetItem* c : {x, produto}) {
                c->setBackground(QColor(0xd7, 0xf0, 0xd9));
                QFont fonte = DBGrid4->font();
                fonte.setBold(true);
                c->setFont(fonte);
            }
        }
        DBGrid4->setItem(i, 0, x);
        DBGrid4->setItem(i, 1, produto);
        DBGrid4->setRowHeight(i, 30);
    }
}

void TFormBalcao::EsvaziaAcompanha()
{
    Acompanha.Esvazia();
    MostraAcompanha();
}

// Opened, the grid takes what the table map beside the fields can spare up to
// that height; the window never grows for it.
void TFormBalcao::AlturaAcompanha(int altura)
{
    // Never less than two add-on rows of 30 pixels: 75 pixels showed one and a half.
    const int duasLinhas = DBGrid4->horizontalHeader()->sizeHint().height()
                           + 2 * DBGrid4->verticalHeader()->defaultSectionSize() + 2 * DBGrid4->frameWidth();
    DBGrid4->setMinimumHeight(std::max(kAlturaGrade, duasLinhas));
    DBGrid4->setMaximumHeight(std::max(altura, duasLinhas));
}

void TFormBalcao::EscondeTamanhos()
{
    ComboBox1->hide();
    Label27->hide();
    // A code confirmed unread is named and priced by the first size, as reading it would.
    const QSignalBlocker b(ComboBox1);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TFormBalcao::AplicaPreco(const Preco& p)
{
    if (p.valor)
        Edit5->setText(p.Texto());
    else if (p.semPreco)
        Edit5->clear();
    if (p.cozinha)
        Edit6->setText(*p.cozinha);
    if (p.mostraTamanhos) {
        ComboBox1->show();
        Label27->show();
        if (p.focoTamanhos)
            ComboBox1->setFocus();
    }
    for (const QString& m : p.mensagens)
        Dialogs::Notice(m);
}

bool TFormBalcao::MesaLivreParaItens()
{
    std::optional<Balcao::CabecalhoMesa> c;
    if (!Passo([&] { c = Balcao::LeCabecalho(Edit1->text().trimmed()); }))
        return false;
    return c && !c->preConta;
}

// ---- Table and waiter fields ---------------------------------------------------------

void TFormBalcao::Edit1Enter()
{
    DBGrid4->show();
    if (Tem(OpcoesSCC5, kSenhaGarcom))
        Edit2->clear();
    AlturaAcompanha(kAlturaGrade);
    Edit44->clear();
    EsvaziaAcompanha();
    EscondeTamanhos();
    if (CaixaAtual == 0)
        Dialogs::Notice(kCaixaFechadoFavor);
}

bool TFormBalcao::Edit1KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    if (Edit1->text().trimmed().isEmpty())
        BitBtn3->setFocus();
    else if (Tem(OpcoesSCC5, kSenhaGarcom) || !Edit2->isEnabled())
        Edit3->setFocus();
    else
        Edit2->setFocus();
    return true;
}

void TFormBalcao::Edit2Enter()
{
    if (Tem(OpcoesSCC5, kGarcomPadrao))
        Edit2->setText(QStringLiteral("1"));
    try {
        MostraLista(Edit1->text().trimmed());
    } catch (const SqlError&) {
    }
}

void TFormBalcao::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty()) {
        Dialogs::Notice(QStringLiteral("informar um garcon"));
        Edit2->setFocus();
        return;
    }
    qint64 codigo = 0;
    bool achou = false;
    if (EhInteiro(Edit2->text(), &codigo)
        && !Passo([&] {
               achou = Logon->Valor(QStringLiteral("select first 1 CODIGO from VENDEDOR where CODIGO = ?"), {codigo})
                           .isNull() == false;
           }))
        return;
    if (!achou) {
        Dialogs::Notice(MensagemAtendenteNaoLocalizado());
        Edit2->setFocus();
        return;
    }
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    try {
        Logon->Executa(QStringLiteral("update CABMESA set VENDEDOR = ? where MESA = ?"),
                       {GarcomNormalizado(Edit2->text()), Edit1->text().trimmed()});
    } catch (const SqlError&) {
    }
}

bool TFormBalcao::Edit2KeyPress(int key)
{
    if (EhEnter(key)) {
        Edit3->setFocus();
        return true;
    }
    if (!Tem(OpcoesSCC5, kUmGarcom))
        return false;
    // One waiter per comanda: the one stored stays.
    std::optional<Balcao::CabecalhoMesa> c;
    try {
        c = Balcao::LeCabecalho(Edit1->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit1->text().trimmed());
    } catch (const SqlError&) {
    }
    return c && !c->vendedor.isEmpty();
}

// ---- Product code field ----------------------------------------------------------------

void TFormBalcao::Edit3Enter()
{
    // The waiter identifies with code and password before each launch.
    if (Tem(OpcoesSCC5, kSenhaGarcom) && Edit2->text().trimmed().isEmpty()) {
        Edit2->clear();
        CodigoEscolhido.clear();
        Abre(QStringLiteral("TFormSenGarcom"));
        const QString garcom = CodigoEscolhido.trimmed();
        CodigoEscolhido.clear();
        if (!garcom.isEmpty()) {
            Edit2->setText(garcom);
            Edit3->setFocus();
        } else {
            Edit1->setFocus();
        }
        return;
    }
    DescricaoEscolhida.clear();
    AlturaAcompanha(kAlturaGrade);
    EscondeTamanhos();
    Edit44->clear();
    Label9->setText(kNomeDoProduto);
    EsvaziaAcompanha();
    if (CaixaAtual == 0)
        Edit1->setFocus();
    const QString mesa = Edit1->text().trimmed();
    if (mesa != QLatin1String("0")) {
        if (mesa.isEmpty())
            Edit1->setText(QStringLiteral("0"));
        std::optional<Balcao::CabecalhoMesa> c;
        Passo([&] { c = Balcao::LeCabecalho(Edit1->text().trimmed()); });
        if (c && c->preConta) {
            Dialogs::Notice(kComandaFechada);
            BitBtn3->setFocus();
        } else if (!mesa.isEmpty()) {
            Label9->setText(kDigiteZero);
            Edit6->setText(QStringLiteral("0"));
            try {
                MostraLista(mesa);
            } catch (const SqlError&) {
            }
        } else {
            BitBtn3->setFocus();
        }
    }
    // A code already in the field shows its product again.
    const QString codigo = Edit3->text().trimmed();
    if (!codigo.isEmpty() && !codigo.startsWith(u'/')) {
        try {
            if (const std::optional<Produto> p = LeProduto(codigo)) {
                ProdutoAtual = p;
                Edit3->setText(p->codigo.trimmed());
                Label9->setText(p->nome.left(30));
                Edit5->setText(PrecoProduto(*p, Promocao()).Format(2));
                Edit6->setText(p->clas.trimmed());
            }
        } catch (const SqlError&) {
        }
    }
    BotaoacompClick();
}

bool TFormBalcao::Edit3KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    if (Edit3->text().trimmed().isEmpty())
        Edit1->setFocus();
    else if (!ComboBox1->isHidden())
        ComboBox1->setFocus();
    else
        Edit4->setFocus();
    return true;
}

ContextoCodigo TFormBalcao::ContextoDoCodigo(Tela tela, const QComboBox* tamanhos)
{
    ContextoCodigo c;
    c.tela = tela;
    c.promocao = Promocao();
    c.opcoesSCC4 = OpcoesSCC4;
    c.primeiroTamanho = tamanhos->itemText(0);
    c.escolheProduto = [this] {
        Abre(QStringLiteral("TFormLcPro"));
        return CodigoEscolhido;
    };
    c.escolheFracao = [this] {
        Abre(QStringLiteral("TFormFracao"));
        return EscolhaFracao{CodigoEscolhido, DescricaoEscolhida};
    };
    return c;
}

std::optional<QString> TFormBalcao::BuscaProduto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TFormLcPro") && w->isVisible())
            return std::nullopt;
    return PesquisaProduto([this] {
        Abre(QStringLiteral("TFormLcPro"));
        return CodigoEscolhido;
    });
}

void TFormBalcao::Edit3Exit()
{
    if (ComboBox1->count() > 0) {
        const QSignalBlocker b(ComboBox1);  // priced below, for the code now read
        ComboBox1->setCurrentIndex(0);
    }
    Timer3->stop();
    const QString texto = Edit3->text().trimmed();
    const ContextoCodigo c = ContextoDoCodigo(Tela::Comanda, ComboBox1);
    ItemCodigo r;
    try {
        r = ResolveCodigo(texto, c);
    } catch (const SqlError&) {
        return;  // the fields keep what they held
    }
    using Tipo = ItemCodigo::Tipo;
    switch (r.tipo) {
    case Tipo::Nada:
        // Nothing left to resolve: a lone "*", blanks, or a fractions dialog closed
        // without flavours leave the field empty, so F2 asks for a product.
        Edit3->clear();
        return;
    case Tipo::Cozinha:
        Edit3->clear();
        SpeedButton4Click();
        return;
    case Tipo::Pesquisa:
        // The chosen code is resolved when the field is left again (or at confirmation).
        Edit3->setText(r.codigo);
        Label9->setText(kDigiteZero);
        ProdutoAtual.reset();
        Edit3->setFocus();
        return;
    case Tipo::Recusado:
        for (const QString& m : r.Mensagens())
            Dialogs::Notice(m);
        Edit3->setText(r.codigo);
        ProdutoAtual.reset();
        Edit3->setFocus();
        return;
    default:
        break;
    }
    Acompanha.Esvazia();
    Acompanha.Oferece(r.acompanhamentos);
    MostraAcompanha();
    if (!Acompanha.linhas.isEmpty())
        DBGrid4->show();
    ProdutoAtual = r.produto;
    Edit3->setText(r.codigo);
    Label9->setText(r.nome);
    if (r.quantidade)
        Edit4->setText(TextoQuantidade(*r.quantidade));
    AplicaPreco(r.preco);
    BotaoacompClick();
    if (CheckBox5->isChecked())
        SpeedButton31Click();
}

// ---- Size, quantity, printer, price, add-ons ----------------------------------------------

void TFormBalcao::ComboBox1Exit()
{
    // Hidden by the confirmation: the item is launched, the focus is the common end's.
    if (ComboBox1->isHidden())
        return;
    // Already priced as each size was chosen.
    Edit4->setFocus();
}

bool TFormBalcao::ComboBox1KeyPress(int key)
{
    // The size is chosen with the arrows or the mouse; a character moves on.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Tab || key == Qt::Key_Backtab
        || key == Qt::Key_F4 || key == Qt::Key_Space)
        return false;
    Edit4->setFocus();
    // The character typed moves on with the focus: the quantity typed right after
    // the size list took the focus is the quantity, not a key lost.
    if (key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde) {
        const QString texto{QChar(key)};
        QCoreApplication::postEvent(Edit4, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, texto));
        QCoreApplication::postEvent(Edit4, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, texto));
    }
    return true;
}

void TFormBalcao::Edit4Enter()
{
    QString mesa = SeisDigitos(TiraAcento(Edit1->text().toUpper()));
    if (mesa.isEmpty())
        mesa = QStringLiteral("0");
    Edit1->setText(mesa);
    std::optional<Balcao::CabecalhoMesa> c;
    Passo([&] { c = Balcao::LeCabecalho(mesa); });
    if ((c && c->preConta) || CaixaAtual == 0)
        Edit1->setFocus();
}

void TFormBalcao::Edit4Exit()
{
    // Letters were refused naming the field as the focus left; an oversized or
    // negative quantity stays as typed, with the reason; the confirmation refuses
    // them again.
    if (!Cadastro::RecusaCampo(Edit4).isEmpty())
        return;
    QString erro;
    if (const std::optional<Decimal> q = QuantidadeDigitada(QStringLiteral("Quant."), Edit4->text(), &erro))
        Edit4->setText(q->FormatTrim());
    else
        Dialogs::Notice(erro);
}

bool TFormBalcao::Edit4KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit6->setFocus();
    return true;
}

void TFormBalcao::Edit6Enter()
{
    if (!MesaLivreParaItens())
        Edit1->setFocus();
}

bool TFormBalcao::Edit6KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit44->setFocus();
    return true;
}

void TFormBalcao::Edit5Enter()
{
    if (!MesaLivreParaItens()) {
        Edit1->setFocus();
        return;
    }
    AlturaAcompanha(kAlturaGradeAberta);
}

void TFormBalcao::Edit5Exit() { AlturaAcompanha(kAlturaGrade); }

void TFormBalcao::Edit44Enter()
{
    if (!MesaLivreParaItens()) {
        Edit1->setFocus();
        return;
    }
    AlturaAcompanha(kAlturaGradeAberta);
}

void TFormBalcao::Edit44Exit() { AlturaAcompanha(kAlturaGrade); }

bool TFormBalcao::Edit44KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    if (Edit44->text().trimmed().isEmpty()) {
        SpeedButton31Click();
        return true;
    }
    Acompanha.Inclui(Edit44->text());
    Edit44->clear();
    MostraAcompanha();
    return true;
}

void TFormBalcao::SpeedButton30Click()
{
    if (Acompanha.Inclui(Edit44->text()))
        Edit44->clear();
    MostraAcompanha();
}

void TFormBalcao::DBGrid4Enter() { AlturaAcompanha(kAlturaGradeAberta); }

void TFormBalcao::DBGrid4Exit() { AlturaAcompanha(kAlturaGrade); }

void TFormBalcao::DBGrid4DblClick()
{
    const int linha = DBGrid4->currentRow();
    Acompanha.Alterna(linha);
    MostraAcompanha();
    BotaoacompClick();
    DBGrid4->setCurrentCell(linha, 1);
}

bool TFormBalcao::DBGrid4KeyPress(int key)
{
    if (key != Qt::Key_Space)
        return false;
    DBGrid4DblClick();
    return true;
}

void TFormBalcao::BotaoacompClick() { Label77->setText(Dinheiro(Acompanha.Total())); }

void TFormBalcao::CheckBox2Click()
{
    if (!CheckBox2->isChecked()) {
        SpeedButton6->setText(kAtivarPromocao);
        return;
    }
    AcessoLiberado = 0;
    const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 16, this);
    if (l) {
        SpeedButton6->setText(QStringLiteral("Promoção Ativada"));
        return;
    }
    CheckBox2->setChecked(false);
    Dialogs::Notice(kAcessoNegado);
}

void TFormBalcao::AtivarDesativarPromocao1Click()
{
    CheckBox2->click();
}

// ---- Fractions and sizes -------------------------------------------------------------------

void TFormBalcao::SpeedButton11Click()
{
    Preco p;
    if (!Passo([&] {
            p = PrecificaFracao(Edit3->text().trimmed(),
                                OpcoesFracao::Entrada(Tela::Comanda, OpcoesSCC4, ComboBox1->itemText(0)));
        }))
        return;
    AplicaPreco(p);
}

void TFormBalcao::SpeedButton12Click()
{
    Preco p;
    if (!Passo([&] {
            p = PrecoSaidaTamanho(Tela::Comanda, Edit3->text(), ProdutoAtual ? &*ProdutoAtual : nullptr,
                                  ComboBox1->currentText(), !ComboBox1->isHidden(), OpcoesSCC4);
        }))
        return;
    p.focoTamanhos = false;
    AplicaPreco(p);
}

// ---- Product search --------------------------------------------------------------------------

void TFormBalcao::SpeedButton14Click()
{
    // Departure: the code field changes only when a product is chosen. Left by
    // Escape, the lookup changes nothing: the item half typed stays as it was.
    const std::optional<QString> codigo = BuscaProduto();
    if (!codigo || codigo->isEmpty())
        return;
    Edit3->setText(*codigo);
    // Unresolved until the field is left or the item confirmed.
    Label9->setText(kDigiteZero);
    ProdutoAtual.reset();
    Edit3->setFocus();
}

// ---- Confirmation ---------------------------------------------------------------------------

void TFormBalcao::BitBtn1Click() { SpeedButton31Click(); }

void TFormBalcao::SpeedButton31Click()
{
    // The keys typed after F2 are for the next item: they wait until this one is stored.
    TeclasAdiantadas::Passo(this, [this] { Confirma(); });
}

void TFormBalcao::Confirma()
{
    // An add-on typed and not added with Enter goes with the item all the same.
    if (Acompanha.Inclui(Edit44->text())) {
        Edit44->clear();
        MostraAcompanha();
    }
    ItemComanda item;
    item.mesa = Edit1->text();
    item.garcom = Edit2->text();
    item.codigo = Edit3->text();
    item.quantidade = Edit4->text();
    item.valor = Edit5->text();
    item.cozinha = Edit6->text();
    item.nome = Label9->text();
    item.tamanho = ComboBox1->currentText();
    item.acompanha = Acompanha.linhas;
    item.produto = ProdutoAtual;
    item.promocao = Promocao();
    const ResultadoLancamento r = ConfirmaItem(item);
    Edit1->setText(r.mesa);
    for (const QString& m : r.mensagens)
        Dialogs::Notice(m);
    if (!r.fimComum) {
        switch (r.foco) {
        case FocoLancamento::Edit1: Edit1->setFocus(); break;
        case FocoLancamento::Edit2: (Edit2->isEnabled() ? Edit2 : Edit1)->setFocus(); break;
        case FocoLancamento::Edit3:
            if (r.codigo.isEmpty())
                Edit3->clear();  // a lone "*" goes
            Edit3->setFocus();
            break;
        case FocoLancamento::Edit4: Edit4->setFocus(); break;
        case FocoLancamento::Edit5: Edit5->setFocus(); break;
        case FocoLancamento::Nenhum: break;
        }
        return;
    }
    EscondeTamanhos();
    Edit2->setText(r.garcom);
    Edit6->setText(r.cozinha);
    if (r.lancado) {
        Edit3->clear();
        Edit5->clear();
        Edit4->setText(QStringLiteral("1"));
    }
    // A refused item keeps its unit price without the add-ons, which go now.
    FimComum();
}

void TFormBalcao::NovoItem()
{
    EscondeTamanhos();
    Edit3->clear();
    Edit4->setText(QStringLiteral("1"));
    Edit5->clear();
    Edit6->setText(QStringLiteral("0"));
    Edit44->clear();
    EsvaziaAcompanha();
    BotaoacompClick();
    ProdutoAtual.reset();
    Label9->setText(kDigiteZero);
}

void TFormBalcao::FimComum()
{
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    Label37->setText(Dinheiro(Decimal()));
    Label5->setText(AlinhaDireita(QStringLiteral("##0.00"), 12, Decimal()));
    try {
        MostraLista(Edit1->text().trimmed());
        if (lista_.temCabecalho && !Tem(OpcoesSCC5, kSenhaGarcom))
            PreencheVendedor(lista_.vendedor);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    EsvaziaAcompanha();
    BotaoacompClick();
    ProdutoAtual.reset();
    Label9->setText(kDigiteZero);
    BitBtn24Click();
    Edit3->setFocus();
}

// ---- Kitchen ------------------------------------------------------------------------------------

void TFormBalcao::SpeedButton4Click()
{
    const ResultadoCozinha r = ImprimeCozinha(Edit1->text());
    for (const QString& m : r.mensagens)
        Dialogs::Notice(m);
}

void TFormBalcao::NumeracaoPedidoCozinha1Click()
{
    Edit41->setText(LePedidoCozinha());
    ColocaPainel(Panel9, 3, Panel4);
    Panel9->show();
    Panel9->raise();
    Edit41->setFocus();
    Edit41->selectAll();
}

void TFormBalcao::ColocaPainel(QWidget* painel, int divisor, const QWidget* outro)
{
    const QWidget* pai = painel->parentWidget();
    QRect r(QPoint((pai->width() - painel->width()) / 2, (pai->height() - painel->height()) / divisor),
            painel->size());
    // The scale set-up and the kitchen numbering stood one over the other.
    if (outro && outro->isVisible()) {
        const QRect o(pai->mapFromGlobal(outro->mapToGlobal(QPoint(0, 0))), outro->size());
        const int folga = 8;
        if (r.intersects(o)) {
            r.moveLeft(o.right() + 1 + folga);
            if (r.right() >= pai->width())
                r.moveRight(o.left() - 1 - folga);
            if (r.left() < 0) {
                r.moveLeft((pai->width() - r.width()) / 2);
                r.moveTop(o.bottom() + 1 + folga);
            }
        }
    }
    r.moveLeft(std::clamp(r.left(), 0, std::max(0, pai->width() - r.width())));
    r.moveTop(std::clamp(r.top(), 0, std::max(0, pai->height() - r.height())));
    painel->move(r.topLeft());
}

bool TFormBalcao::Edit40KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Button7->setFocus();
    return true;
}

void TFormBalcao::Button4Click()
{
    if (!GravaPedidoCozinha(Edit41->text())) {
        Dialogs::Notice(QStringLiteral("  Não foi possível gravar a numeração dos pedidos da cozinha  "));
        return;
    }
    Panel9->hide();
}

void TFormBalcao::TabSheet7Enter() { Monitor->TabSheet7Enter(); }

void TFormBalcao::TabSheet7Exit() { Monitor->TabSheet7Exit(); }
