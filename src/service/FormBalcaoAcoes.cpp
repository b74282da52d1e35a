#include "service/FormBalcao.h"

#include "closing/Campos.h"
#include "closing/ComandaOps.h"
#include "closing/FormPagaantes.h"
#include "closing/Pagamento.h"
#include "closing/PreConta.h"
#include "foundation/Acesso.h"
#include "foundation/Config.h"
#include "foundation/Janelas.h"
#include "foundation/KeyHook.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PrintDevices.h"
#include "platform/TextFile.h"
#include "service/FormBalcaoInterno.h"
#include "service/Posicao.h"
#include "foundation/Pricing.h"

#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

// Rights bits.
constexpr int kBitPrecoBalcao = 512;

using Balcao::Passo;
using Balcao::Tem;
using Balcao::kSenhaGarcom;
using Balcao::kAlteraPreco;
using Balcao::kAbreNoBalcao;

// A step whose errors the screen ignores.
template <class F>
void Silencioso(F&& f)
{
    try {
        f();
    } catch (const SqlError&) {
    }
}

// The digit 1 to 7 of a key pressed with Shift, whatever the keyboard made of it.
int DigitoComShift(const QKeyEvent* k)
{
    const int key = k->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_7)
        return key - Qt::Key_0;
    switch (key) {  // the shifted digit row of US and ABNT2 keyboards
    case Qt::Key_Exclam: return 1;
    case Qt::Key_At: return 2;
    case Qt::Key_NumberSign: return 3;
    case Qt::Key_Dollar: return 4;
    case Qt::Key_Percent: return 5;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Diaeresis:
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_diaeresis: return 6;
    case Qt::Key_Ampersand: return 7;
    default: break;
    }
    // X11 key codes of the digit row, for any other layout.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const quint32 sc = k->nativeScanCode();
        if (sc >= 10 && sc <= 16)
            return int(sc) - 9;
    }
    return 0;
}

}  // namespace

// ---- Touch captions and pictures -----------------------------------------------

QString WrapButtonCaption(const QString& nome)
{
    QStringList linhas;
    QString s = nome.trimmed();
    while (!s.trimmed().isEmpty()) {
        const int limite = linhas.isEmpty() ? 11 : 12;
        const int p = s.left(limite).lastIndexOf(u' ');  // 0-based; the blank at 1..limite
        if (p < 0)
            break;
        linhas << s.left(p);
        s = s.mid(p + 1).trimmed() + u' ';
    }
    if (!s.trimmed().isEmpty())
        linhas << s.trimmed();
    return linhas.join(u'\r');
}

QPixmap LoadJpegBitmap(const QString& arquivo)
{
    const QString caminho = Paths::Map(arquivo);
    if (!QFileInfo::exists(caminho))
        return {};
    QImageReader leitor(caminho);
    leitor.setDecideFormatFromContent(true);
    const QImage img = leitor.read();
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

// ---- Creation ---------------------------------------------------------------

void TFormBalcao::FormCreate()
{
    // 1. Open tables stored under a name that is not canonical go first.
    Silencioso([] { PurgaMesasInvalidas(); });

    // 2. Captions of the command buttons.
    const QList<QPair<QToolButton*, const char*>> legendas{
        {SpeedButton31, "[F2]\nConfirma\nIncluir\nPedido"},
        {SpeedButton21, "Excluir Item\nda Comanda"},
        {SpeedButton14, "Pesquisa de\nProdutos"},
        {SpeedButton15, "Atualiza\nArquivo/Tablet"},
        {SpeedButton16, "Excluir\nComanda"},
        {SpeedButton17, "Transferir\nProdutos"},
        {SpeedButton24, "Troca de\nMesa"},
        {SpeedButton18, "Reabrir\nComanda"},
        {SpeedButton19, "Qtd Pessoas\nna Mesa"},
        {SpeedButton20, "Pagamento\nAntecipado"},
        {SpeedButton29, "[F5] Fechar\nPara\nConferência"},
        {SpeedButton2, "[F9]\nPagamento\nComanda"},
        {SpeedButton4, "[F4] Imprimir\nPedido\nCozinha"},
    };
    for (const auto& [b, t] : legendas)
        b->setText(QString::fromUtf8(t));
    SpeedButton35->setText(QStringLiteral("&Finalizar Retorno\nPagamento"));
    // The item's own buttons: confirm it, look its product up, refresh the list.
    connect(SpeedButton31, &QToolButton::clicked, this, &TFormBalcao::SpeedButton31Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TFormBalcao::SpeedButton14Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TFormBalcao::SpeedButton15Click);
    // The comanda commands, each with its window.
    const QList<QPair<QToolButton*, void (TFormBalcao::*)()>> comandos{
        {SpeedButton21, &TFormBalcao::SpeedButton21Click}, {SpeedButton16, &TFormBalcao::SpeedButton16Click},
        {SpeedButton17, &TFormBalcao::SpeedButton17Click}, {SpeedButton24, &TFormBalcao::SpeedButton24Click},
        {SpeedButton18, &TFormBalcao::SpeedButton18Click}, {SpeedButton19, &TFormBalcao::SpeedButton19Click},
        {SpeedButton20, &TFormBalcao::SpeedButton20Click}, {SpeedButton29, &TFormBalcao::SpeedButton29Click},
        {SpeedButton2, &TFormBalcao::SpeedButton2Click},   {SpeedButton4, &TFormBalcao::SpeedButton4Click},
    };
    for (const auto& [b, comando] : comandos)
        LigaComando(b, comando);

    // 3. Payment forms of the counter sale.
    Passo([this] { TabRecebe = Balcao::LeFormasRecebe(); });

    // 4. Option words, read once per opening of the screen.
    Logon->CGrupo.clear();
    Passo([] {
        const Balcao::Opcoes o = Balcao::LeOpcoes();
        OpcoesSCC5 = o.scc5;
        OpcoesSCC4 = o.scc4;
    });
    LarguraProdutos = width() - 724;

    // 5. and 6. Group buttons of the touch page and of the counter sale.
    MontaGrupos();
    MontaGrupos2();

    // 7. The two maps were made with the window.

    // 8. Per-item tickets of the counter sale.
    if (ExisteConfig(QStringLiteral("geratiks.ini")))
        CheckBox4->setChecked(LeConfig(QStringLiteral("geratiks.ini"), 0) == QLatin1String("S"));

    // 9. Size lists.
    Passo([this] {
        const QStringList tamanhos = EntradasTamanho();
        ComboBox1->clear();
        ComboBox3->clear();
        ComboBox1->addItems(tamanhos);
        ComboBox3->addItems(tamanhos);
    });
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);

    Label44->setText(AlinhaDireita(QStringLiteral("##0.00"), 12, 0.0));

    // 11. The counter-sale ticket number.
    const QString senha = QStringLiteral("c:\\kestrom\\bares\\Senha.INI");
    Edit27->setText(QString::number(LeConfigInteiro(senha, 0, 0) + 1));

    // 12. Printer lists.
    QStringList destinos = PrintDevices::Printers();
    destinos << QStringLiteral("Nao Imprimir") << QStringLiteral("Visualizar");
    ComboBox2->addItems(destinos);
    ComboBox9->addItems(destinos);
    ComboBox2->setCurrentIndex(0);

    // 13. to 15. The open period.
    AtualizaCaixa();

    // 16. This screen's keys.
    InstalaAppMessage();

    // 17. Entry fields; the first open table until the map is built.
    Edit3->clear();
    Edit5->clear();
    Edit4->setText(QStringLiteral("1"));
    Edit1->clear();
    Edit2->clear();
    Edit7->setText(QStringLiteral("1"));
    Passo([this] {
        const QList<BotaoMesa> primeira = MapaMesas(true, 1);
        if (!primeira.isEmpty())
            Edit1->setText(primeira.first().mesa);
    });
    mesaInicial_ = Edit1->text();

    // 19. Printer values of this terminal.
    const QString kessetup = Startup::ArquivoKessetup();
    if (TextFile::Exists(kessetup)) {
        const Startup::Impressoras i = Startup::LeImpressoras(TextFile::ReadLines(kessetup));
        PortaImpressora = i.porta;
        TipoImpressora = i.tipo;
        PortaImpressora2 = i.porta2;
        PortaImpressora3 = i.porta3;
        OpcaoImpressora = i.opcao;
    }

    // Leaving the table field opens or selects the table; Enter moves on.
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    LigaItem();
    MarcaCamposNumero();
    Timer1->setSingleShot(true);
    Timer1->start();
    Timer4->setSingleShot(true);
    Timer4->start();
}

QToolButton* TFormBalcao::BotaoGrupo(const Balcao::Grupo& g, const QString& legenda,
                                      void (TFormBalcao::*toque)(QAbstractButton*))
{
    auto* b = new QToolButton;
    b->setFixedSize(botoes->size());
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("grupo", QStringLiteral("1"));
    b->setProperty("codigo", g.codigo);
    b->setText(LegendaExibida(legenda));
    const QPixmap foto = LoadJpegBitmap(QStringLiteral("C:\\Kestrom\\Bares\\imagens\\G")
                                        + PtBr::FormatFloat(u"000000", double(g.codigo)) + QStringLiteral(".jpg"));
    if (!foto.isNull()) {
        b->setIcon(QIcon(foto));
        b->setIconSize(QSize(40, 40));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    connect(b, &QToolButton::clicked, this, [this, b, toque] { (this->*toque)(b); });
    return b;
}

void TFormBalcao::MontaGrupos()
{
    gradeGrupos_->Limpa();
    BotoesGrupo.clear();
    Logon->CGrupo.clear();
    QList<Balcao::Grupo> grupos;
    Passo([&grupos] { grupos = Balcao::LeGrupos(); });
    for (const Balcao::Grupo& g : grupos) {
        const QString legenda = WrapButtonCaption(g.nome);
        QToolButton* b = BotaoGrupo(g, legenda, &TFormBalcao::mensGrupo);
        b->setObjectName(QStringLiteral("Grupo%1").arg(BotoesGrupo.size()));
        gradeGrupos_->Adiciona(b);
        BotoesGrupo.append(b);
        Logon->CGrupoInsere({legenda, 0, QString::number(g.codigo)});
    }
    gradeGrupos_->Dispoe();
}

void TFormBalcao::MontaGrupos2()
{
    gradeGrupos2_->Limpa();
    BotoesGrupo2.clear();
    QList<Balcao::Grupo> grupos;
    Passo([&grupos] { grupos = Balcao::LeGrupos(); });
    for (const Balcao::Grupo& g : grupos) {
        QToolButton* b = BotaoGrupo(g, WrapButtonCaption(g.nome), &TFormBalcao::mensGrupo2);
        b->setObjectName(QStringLiteral("GrupoBalcao%1").arg(BotoesGrupo2.size()));
        gradeGrupos2_->Adiciona(b);
        BotoesGrupo2.append(b);
    }
    gradeGrupos2_->Dispoe();
}

void TFormBalcao::AtualizaCaixa()
{
    Passo([] {
        const Balcao::Caixa c = Balcao::LeCaixa();
        CaixaAtual = c.numero;
        DataCaixaAtual = c.data;
    });
    MostraCaixa();
}

void TFormBalcao::MostraCaixa()
{
    Label14->setText(QStringLiteral("Caixa N. ") + AlinhaDireita(QStringLiteral("0000000"), 7, double(CaixaAtual))
                     + QStringLiteral("  ") + DataCaixaAtual);
    const bool aberto = CaixaAtual != 0;
    Label12->setText(aberto ? QStringLiteral("-- >  Caixa Aberto  <--") : QStringLiteral("-- >  Caixa Fechado  <--"));
    Label12->setProperty("aberto", aberto);
    Label12->style()->unpolish(Label12);
    Label12->style()->polish(Label12);
    for (QToolButton* b : {SpeedButton29, SpeedButton2, SpeedButton34})
        b->setEnabled(aberto);
}

// ---- Showing, resizing, closing ---------------------------------------------------

void TFormBalcao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (exibido_)
        return;
    exibido_ = true;
    FormShow();
}

void TFormBalcao::FormShow()
{
    DBGrid4->verticalHeader()->setDefaultSectionSize(30);
    // Four rows of the comanda stay in sight however far the add-on list opens,
    // measured in the type the screen shows.
    DBGrid3->setMinimumHeight(DBGrid3->horizontalHeader()->sizeHint().height()
                              + 4 * DBGrid3->verticalHeader()->defaultSectionSize() + 2 * DBGrid3->frameWidth());
    AlturaAcompanha(DBGrid4->maximumHeight());
    const QString tela = QStringLiteral("c:\\kestrom\\bares\\tela.INI");
    if (!ExisteConfig(tela) || LeConfig(tela, 0) == QLatin1String("S"))
        Panel25->setMaximumWidth(298);  // narrower only on a short screen
    const bool altera = Tem(OpcoesSCC5, kAlteraPreco);
    Edit5->setEnabled(altera);
    Edit18->setEnabled(altera);
    {
        const QSignalBlocker b1(PageControl1), b2(PageControl2);
        PageControl2->setCurrentIndex(0);
        PageControl1->setCurrentIndex(Tem(OpcoesSCC5, kAbreNoBalcao) ? 1 : 0);
    }
    if (Tem(OpcoesSCC5, kSenhaGarcom)) {
        Edit2->setEchoMode(QLineEdit::Password);
        Edit2->setEnabled(false);
    }
    if (Tem(AcessoLiberado, kBitPrecoBalcao))
        Edit18->setEnabled(true);
    const QSignalBlocker b2(PageControl2);
    PageControl2->setCurrentIndex(1);
    // The keyboard is the screen's from the start: a code typed at once is looked up.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        raise();
        QLineEdit* campo = PageControl1->currentWidget() == TabSheet2 ? Edit16 : Edit1;
        if (campo->isEnabled())
            campo->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void TFormBalcao::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TFormBalcao::FormResize()
{
    LarguraProdutos = width() - 724;
    // Rebuilt once the layout has settled on the new width.
    if (gruposTimer_)
        gruposTimer_->start();
}

void TFormBalcao::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TFormBalcao::FormClose()
{
    if (fechado_)
        return;
    fechado_ = true;
    Timer1->stop();
    Timer3->stop();
    Timer4->stop();
    qApp->removeEventFilter(this);
    Silencioso([] { PurgaMesasVazias(); });
    try {
        Logon->FechaTabelas();
    } catch (...) {
    }
}

void TFormBalcao::keyPressEvent(QKeyEvent* e)
{
    // Escape must not close the screen under the waiter's hands: it is the way out
    // of the field being typed.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Escapa();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Escape leaves the field as a change of window would: its exit step and the field
// rule's refusal do not run, so a field whose check refuses (a waiter that does not
// exist, letters in a quantity) never holds the keyboard. The comanda page goes
// back to the table field, its waiter back to the one stored; the counter page back
// to an empty product code, its payment panel closing as "Retornar" does. What the open
// comanda holds stays as it is (an empty comanda opened stays open and empty).
void TFormBalcao::Escapa()
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != this)
        return;
    if (PageControl1->currentWidget() == TabSheet1 && Panel7->isAncestorOf(foco)) {
        if (foco == Edit2 && !Tem(OpcoesSCC5, kSenhaGarcom))
            PreencheVendedor(lista_.temCabecalho ? lista_.vendedor : 0);
        if (foco != Edit1)
            SaiSemPasso(Edit1);
        // The item given up goes: its quantity typed never joins the next item's.
        NovoItem();
    } else if (PageControl1->currentWidget() == TabSheet2) {
        // The focus leaves the panel before it hides (hiding it would move the focus
        // on, with the refusal); the code field shows again once it is hidden.
        if (foco != Edit16) {
            SaiSemPasso(this);
            Panel6->hide();
        }
        // The item being typed is dropped: a quantity left there would join the next.
        EntradaBalcaoInicial();
        SaiSemPasso(Edit16);
    }
}

// A command run from the item fields opens its window over them; whatever was half
// typed there belongs to no item once it comes back (it once joined the next: "3"
// left in "Quant." and "12" typed made 312). So every command comes back with the
// item entry of its page at its presets, as Escape leaves it, whatever its window
// did or was refused; the focus left in a field of the item given up goes where a
// new one begins.
void TFormBalcao::ComandoDosCampos(void (TFormBalcao::*comando)())
{
    QWidget* const pagina = PageControl1->currentWidget();
    (this->*comando)();
    if (fechado_)
        return;
    // The field the screen gives the keyboard back to: while the window the
    // command opened is still handing it back, the application has no focus yet.
    QWidget* const foco = focusWidget();
    const auto em = [foco](std::initializer_list<QWidget*> campos) {
        return foco && std::find(campos.begin(), campos.end(), foco) != campos.end();
    };
    if (pagina == TabSheet1) {
        NovoItem();
        if (em({Edit4, Edit5, Edit6, Edit44, ComboBox1, DBGrid4}))
            SaiSemPasso(Edit1);
    } else if (pagina == TabSheet2) {
        EntradaBalcaoInicial();
        if (em({Edit28, Edit17, Edit26, Edit18, ComboBox3}))
            SaiSemPasso(Edit16);
    }
}

void TFormBalcao::LigaComando(QAbstractButton* b, void (TFormBalcao::*comando)())
{
    connect(b, &QAbstractButton::clicked, this, [this, comando] { ComandoDosCampos(comando); });
}

// Out of a field as a change of window would: neither its exit step nor the
// entering step of the field reached runs.
void TFormBalcao::SaiSemPasso(QWidget* para)
{
    if (para->isVisible() && para->isEnabled())
        para->setFocus(Qt::ActiveWindowFocusReason);
}

// ---- Keys ---------------------------------------------------------------------

void TFormBalcao::InstalaAppMessage()
{
    // The handler of the window that opened the screen stays silent meanwhile.
    KeyHook::Remove();
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

bool TFormBalcao::eventFilter(QObject* obj, QEvent* e)
{
    const bool atalho = e->type() == QEvent::ShortcutOverride;
    if ((e->type() != QEvent::KeyPress && !atalho) || !obj->isWidgetType())
        return QDialog::eventFilter(obj, e);
    // Only while this screen is the active window: never under a dialog it opened,
    // nor while one of its menus is open.
    if (QApplication::activeWindow() != this || QApplication::activePopupWidget())
        return false;
    // A key travels from the focused widget to its parents; it acts once.
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = this;
    if (obj != alvo)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(e);
    if (atalho) {
        // A letter of the shown page's buttons is theirs, also where a menu of the
        // bar has it ("&Taxa Entrega" and "&T-Configura Cupom/Tickts"): both as
        // shortcuts, Alt+T opened neither. Taken here, it comes as a key press.
        if (!BotaoDoMnemonico(tecla))
            return false;
        e->accept();
        return true;
    }
    return AppMessage(tecla);
}

QAbstractButton* TFormBalcao::BotaoDoMnemonico(const QKeyEvent* tecla) const
{
    const Qt::KeyboardModifiers mods =
        tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::AltModifier || tecla->key() <= 0 || tecla->key() > 0xffff)
        return nullptr;
    const QKeySequence alt(QKeyCombination(Qt::AltModifier, Qt::Key(tecla->key())));
    for (QAbstractButton* b : PageControl1->currentWidget()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == alt)
            return b;
    return nullptr;
}

bool TFormBalcao::AppMessage(QKeyEvent* tecla)
{
    const auto clica = [](QAbstractButton* b) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    };
    try {
        // The shown page's button wins its letter (see eventFilter).
        if (QAbstractButton* b = BotaoDoMnemonico(tecla))
            return clica(b);
        const int key = tecla->key();
        const Qt::KeyboardModifiers mods =
            tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool soShift = mods == Qt::ShiftModifier;
        if (key == Qt::Key_F3) {
            const QString habilita = QStringLiteral("[ F3 ] Habilitar teclado virtual");
            Teclado->setText(Teclado->text() == habilita ? QStringLiteral("[ F3 ] Libera teclado virtual") : habilita);
            return true;
        }
        if (PageControl1->currentIndex() == 0) {
            switch (key) {
            case Qt::Key_F2: return !soShift && clica(SpeedButton31);
            case Qt::Key_F4: return clica(SpeedButton4);
            case Qt::Key_F5: return clica(SpeedButton29);
            case Qt::Key_F9: return clica(SpeedButton2);
            default: break;
            }
            if (soShift) {
                QToolButton* const porDigito[] = {SpeedButton14, SpeedButton15, SpeedButton16, SpeedButton17,
                                                  SpeedButton18, SpeedButton19, SpeedButton20};
                if (const int d = DigitoComShift(tecla))
                    return clica(porDigito[d - 1]);
            }
            return false;
        }
        switch (key) {
        case Qt::Key_F4: return clica(SpeedButton22);
        case Qt::Key_F5: return clica(SpeedButton33);
        case Qt::Key_F6: return clica(SpeedButton32);
        case Qt::Key_F7: return clica(BitBtn5);
        case Qt::Key_F8: return clica(BitBtn2);
        case Qt::Key_F9: return clica(SpeedButton34);
        default: return false;
        }
    } catch (const std::exception&) {
        return true;
    }
}

// ---- Timers and pages ---------------------------------------------------------

void TFormBalcao::Timer1Timer()
{
    Timer1->stop();
    BitBtn24Click();
    // Departure: on a busy till the timer fires after the first keys; a table typed
    // or chosen by then stays (only the creation's first table is emptied).
    const QWidget* foco = QApplication::focusWidget();
    const bool adiante = foco && foco != Edit1 && Panel7->isAncestorOf(foco);
    if (Edit1->text() == mesaInicial_ && !Edit1->isModified() && !adiante)
        Edit1->clear();
}

void TFormBalcao::PageControl1Change()
{
    DBGrid4->hide();
    if (PageControl1->currentWidget() == TabSheet7)
        TabSheet7Enter();
    else
        TabSheet7Exit();
}

void TFormBalcao::PageControl2Change() { BitBtn24Click(); }

// ---- Later pieces of the screen -------------------------------------------------

// The comanda commands run on the table in Edit1, then show the table and the
// map as the database now holds them.
void TFormBalcao::ComandoDaMesa(const std::function<void(const QString&)>& comando)
{
    const QString mesa = Edit1->text().trimmed();
    comando(mesa);
    AtuaMesaClick();
    BitBtn24Click();
    Edit1->setFocus();
}

// The pre-bill and payment commands leave the screen as it was when the user may
// not run them; after their dialog the list shows the comanda as it now stands.
void TFormBalcao::SpeedButton29Click()
{
    const QString mesa = Edit1->text().trimmed();
    bool feito = false;
    Passo([&] { feito = ComandoPreConta(mesa, Label13->text(), this); });
    if (!feito)
        return;
    mesaDoItem_.clear();
    // The list stays on the pre-billed comanda; the field is free for the next one.
    Passo([&] { MostraLista(mesa.isEmpty() ? QStringLiteral("0") : mesa); });
    if (!Tem(OpcoesSCC5, kSenhaGarcom))
        PreencheVendedor(lista_.temCabecalho ? lista_.vendedor : 0);
    Edit1->clear();
    InstalaAppMessage();
    Edit1->setFocus();
    BitBtn24Click();
}
void TFormBalcao::SpeedButton2Click()
{
    QString paga;
    bool feito = false;
    Passo([&] { feito = PagaComanda(this, Edit1->text().trimmed(), &paga); });
    if (!feito)
        return;
    mesaDoItem_.clear();
    // The payment dialog may have changed the comanda; once paid it is gone and
    // the field and the totals are empty.
    Passo([&] { MostraLista(paga); });
    Edit1->setText(lista_.temCabecalho ? paga : QString());
    if (!Tem(OpcoesSCC5, kSenhaGarcom))
        PreencheVendedor(lista_.temCabecalho ? lista_.vendedor : 0);
    InstalaAppMessage();
    Edit1->setFocus();
    BitBtn24Click();
}
void TFormBalcao::SpeedButton16Click()
{
    bool excluida = false;
    Passo([&] { excluida = ComandoExcluiComanda(Edit1->text().trimmed(), this); });
    if (!excluida)
        return;
    Edit1->clear();
    AtuaMesaClick();
    BitBtn24Click();
}
void TFormBalcao::SpeedButton17Click()
{
    ComandoDaMesa([this](const QString& mesa) { ComandoMudMes(mesa, this); });
}
void TFormBalcao::SpeedButton18Click()
{
    bool reaberta = false;
    Passo([&] { reaberta = ComandoReabreComanda(Edit1->text().trimmed(), this); });
    if (!reaberta)
        return;
    BitBtn24Click();
    if (Tem(OpcoesSCC4, 256))
        AtuaMesaClick();
}
void TFormBalcao::SpeedButton19Click() { Janelas::Abre(QStringLiteral("TFormCliMesa"), this); }
void TFormBalcao::SpeedButton20Click()
{
    const QString mesa = Edit1->text().trimmed();
    bool gravado = false;
    Passo([&] { gravado = ComandoPagaAntes(mesa, this); });
    if (!gravado)
        return;
    Passo([&] { MostraLista(mesa.isEmpty() ? QStringLiteral("0") : mesa); });
    Edit1->setText(lista_.temCabecalho ? mesa : QString());
    if (!Tem(OpcoesSCC5, kSenhaGarcom))
        PreencheVendedor(lista_.temCabecalho ? lista_.vendedor : 0);
    Edit1->setFocus();
    Edit3->setFocus();
}
void TFormBalcao::SpeedButton21Click()
{
    // The dialog shows the item selected in the list.
    const QString texto = Edit1->text();
    const int linha = DBGrid3->currentRow();
    const bool temLinha = linha >= 0 && linha < ListaAtual().grupos.size();
    const GrupoItem item = temLinha ? ListaAtual().grupos[linha] : GrupoItem{};
    ItemClicado clicado;
    if (temLinha) {
        clicado.codigo = item.codigo;
        clicado.nomep = item.nomep;
        clicado.compl_ = item.compl_;
        clicado.valor = item.valor;
        clicado.vend = item.vend;
    }
    ComandoExcluiItem(texto.trimmed(), clicado, this);
    Edit1->setText(texto);
    AtuaMesaClick();
    Edit1->setFocus();
}
void TFormBalcao::SpeedButton24Click()
{
    ComandoDaMesa([this](const QString& mesa) { ComandoMudaMesa(mesa, this); });
}
void TFormBalcao::SpeedButton35Click() {}
void TFormBalcao::PosicaodeVendas1Click() { RelatorioPosicao(Label14->text(), this); }
void TFormBalcao::RelatorioComandasemAberto1Click() { Abre(QStringLiteral("TFormListMesa")); }
