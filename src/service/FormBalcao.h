#pragma once
#include "foundation/Acesso.h"
#include "platform/Decimal.h"
#include "service/FormBalcaoDados.h"
#include "closing/Mesas.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "service/VendaBalcao.h"

#include <QDialog>
#include <functional>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class GradeBotoes;
class MonitorCozinha;

// A name as a touch button shows it: at most five lines joined by "\r", the first
// of at most 10 characters and later ones of at most 11, broken at blanks; a word
// too long to fit ends the wrapping and goes whole into the last line.
QString WrapButtonCaption(const QString& nome);
// The picture of a JPEG file (a Windows path mapped under the root); a null pixmap
// when the file is missing or unreadable.
QPixmap LoadJpegBitmap(const QString& arquivo);

// The service screen: the table map, the comanda being served with its item list,
// the command bar, the counter sale, the delivery list and the kitchen monitor.
class TFormBalcao : public QDialog {
    Q_OBJECT
public:
    explicit TFormBalcao(QWidget* parent = nullptr);
    ~TFormBalcao() override;

    // Messages of the screen.
    static const QString kCaixaFechadoFavor;  // the framed closed-period text
    static const QString kCaixaEstaFechado;   // leaving the table field without a period
    static const QString kNomeLongo;          // a name that an open table cannot have
    static const QString kAcessoNegado;
    static const QString kUsuarioNegado;

    static constexpr int kBotoesMapa = 200;

    QMenuBar* MainMenu1;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet8, *TabSheet7;

    // Comandas page: entry fields.
    QWidget* Panel7;
    QLineEdit* Edit1;  // table or comanda
    QLineEdit* Edit2;  // waiter
    QLineEdit* Edit3;  // product code
    QLineEdit* Edit4;  // quantity
    QLineEdit* Edit5;  // price
    QLineEdit* Edit6;  // kitchen printer
    QLineEdit* Edit7;  // customer code of the current table (hidden)
    QLineEdit* Edit44; // add-on text
    QComboBox* ComboBox1;  // sizes
    QLabel* Label27;       // "Pizza"
    QLabel* Label9;        // product name
    QLabel* Label77;       // add-on total
    QCheckBox* CheckBox5;  // " Venda Automatica"
    QCheckBox* CheckBox2;  // "Ativar Promoção"
    QToolButton* SpeedButton31;  // confirm the item (F2)
    QTableWidget* DBGrid3;       // the item list
    QTableWidget* DBGrid4;       // the add-on list (hidden until a product has add-ons)
    QLabel* Label13;             // customer name of the current table (hidden)
    QToolButton* SpeedButton30;  // "Incluir Complementos"
    // Never shown: the promotion state in its caption, the fraction and size
    // pricing, the add-on total, and the focus targets around the fields.
    QToolButton *SpeedButton6, *SpeedButton11, *SpeedButton12, *Botaoacomp;
    QPushButton *BitBtn1, *BitBtn3;
    // "Numeração Pedido Cozinha" panel.
    QWidget* Panel9;
    QLineEdit* Edit41;
    QPushButton *Button7, *Button4;
    // The kitchen-monitor page.
    MonitorCozinha* Monitor;
    QLabel* Teclado;             // "[ F3 ] ..." toggle

    // Comandas page: status line.
    QWidget* Panel1;
    QLabel* Label12;  // period state
    QLabel* Label14;  // period number and date
    QLabel* Label37;  // paid in advance
    QLabel* Label5;   // total less the advance
    QLabel* Label62;  // waiter
    QLabel* Label4;   // opening (and pre-bill) time
    QToolButton* SpeedButton21;  // delete item

    // Maps and touch page.
    QTabWidget* PageControl2;
    QWidget *TabSheet5, *TabSheet6;
    QScrollArea* ScrollBox3;  // comandas map
    QWidget* Panel25;         // "Comandas/Mesas" of the touch page
    QScrollArea* ScrollBox2;  // touch map
    QScrollArea* ScrollBox7;  // product groups
    QScrollArea* ScrollBox6;  // products of the group
    QScrollArea* ScrollBox5;  // complements of the group
    QLineEdit* Edit15;
    QToolButton* SpeedButton26;
    // The table buttons: index 0 is button 1.
    QList<QToolButton*> BotoesMesa2;  // touch map (ScrollBox2)
    QList<QToolButton*> BotoesMesa3;  // comandas map (ScrollBox3)
    QList<QToolButton*> BotoesGrupo;   // groups of the touch page
    QList<QToolButton*> BotoesGrupo2;  // groups of the counter sale

    // Command bar.
    QWidget* Panel24;
    QToolButton *SpeedButton14, *SpeedButton15, *SpeedButton16, *SpeedButton17, *SpeedButton18, *SpeedButton19,
        *SpeedButton20, *SpeedButton24, *SpeedButton4, *SpeedButton29, *SpeedButton2;

    // Counter-sale page.
    QCheckBox* CheckBox6;  // "Venda Automatica"
    QCheckBox* CheckBox4;  // "Gerar Ticks por itens"
    QLineEdit *Edit30, *Edit16, *Edit28, *Edit17, *Edit26, *Edit18, *Edit27, *Edit43;
    QComboBox* ComboBox3;  // sizes
    QComboBox* ComboBox2;  // printers
    QComboBox* ComboBox9;  // printers
    QLabel *Label52, *Label32, *Label78, *Label44;
    QToolButton *SpeedButton22, *SpeedButton32, *SpeedButton33, *SpeedButton34, *SpeedButton27;
    QTableWidget* DBGrid1;
    QScrollArea *ScrollBox11, *ScrollBox10, *ScrollBox9;
    QWidget* Panel6;  // payment panel (hidden until F9)
    QPushButton *BitBtn5, *BitBtn2;

    // Delivery page.
    class PaginaDelivery* Delivery = nullptr;
    QToolButton* SpeedButton35;

    // Never clicked by the user: they lend their look, or run by code.
    QToolButton *btlivre, *BtOcupado, *BtFechado, *botoes;
    QPushButton* BitBtn24;  // builds the map
    QPushButton* AtuaMesa;  // refreshes the item list

    QTimer* Timer1;  // builds the map once, 100 ms after opening
    QTimer* Timer3;  // scale
    QTimer* Timer4;  // scale

    // ---- Touch pages (FormBalcaoToque.cpp) and scale (FormBalcaoBalanca.cpp) ----
public:
    static constexpr int kBotoesToque = 200;  // buttons per area at most
    // A product or kit button: the code it launches ("*" + code for a kit).
    struct LinhaCProd {
        QString codigo, botao;
    };
    // A complement button: its text, price and complement code.
    struct LinhaCAcomp {
        QString codigo, botao;
        Decimal Valor;
        int Cod = 0;
        QString Nome;
    };
    // The buttons each page shows; a page's touches never disturb the other's.
    QList<LinhaCProd> CProd, CProd2;
    QList<LinhaCAcomp> CAcomp, CAcomp2;
    QList<QToolButton*> BotoesProd, BotoesAcomp, BotoesProd2, BotoesAcomp2;
    QToolButton* Kits;  // lends its picture to every kit button

    QCheckBox* CheckBox1;        // " Ativar Balança"
    QLabel* Label79;
    QLabel* LabelBalanca;        // what the scale last answered (silence and garbage included)
    class BalancaSerial* ACBrBAL1;  // service/Balanca.h
    QWidget* Panel4;                 // scale set-up
    QComboBox *cmbBalanca, *cmbPortaSerial, *cmbBaudRate, *cmbDataBits, *cmbParity, *cmbStopBits, *cmbHandShaking;
    QCheckBox* chbMonitorar;
    QPushButton* BitBtn7;
    QPushButton* BitBtnFechaBalanca;  // "Fechar": leaves the set-up panel without saving
    static const QString kArquivoBalanca;
    // Edit4 holds the focus as far as the scale is concerned.
    bool PesoNoCampo() const { return pesoNoCampo_; }
    // What the scale answered: a weight reaches Edit4, anything else only the status.
    void ACBrBAL1LePeso(const struct LeituraBalanca& leitura);

public slots:
    void mensProd(QAbstractButton* botao);
    void mensProd2(QAbstractButton* botao);
    void mensAcomp(QAbstractButton* botao);
    void mensAcomp2(QAbstractButton* botao);
    void CheckBox1Click();
    void BitBtn7Click();
    void FechaBalancaClick();

private:
    // Places a floating panel in its parent (centred across, at 1/divisor down),
    // beside `outro` when that one is open where it would stand.
    static void ColocaPainel(QWidget* painel, int divisor, const QWidget* outro);
    void MontaToqueAreas();
    void MontaBalanca();
    // Reads confBalanca.ini into the set-up lists (stops at the first unusable line).
    void LeConfBalanca();
    // The text and price of a complement touched on either page; false when
    // "ESCREVER" was cancelled.
    bool ComplementoTocado(const QList<LinhaCAcomp>& lista, QAbstractButton* botao, QString* texto, Decimal* valor,
                           int* codigo);
    bool pesoNoCampo_ = false;
    class QHBoxLayout* linhaComplemento_ = nullptr;  // "Complemento R$", shared with the scale's line
    QStringList balancaAberta_;  // the set-up lists as the panel opened, for "Fechar"

public:
    // The add-on list of the item being entered (DBGrid4).
    ::Acompanha Acompanha{20};
    // The product row the code field last read; size pricing and the item's name use it.
    std::optional<Produto> ProdutoAtual;

    static const QString kDigiteZero;      // Label9's prompt
    static const QString kNomeDoProduto;   // Label9 before a table is chosen
    static const QString kComandaFechada;  // a pre-billed table takes no items

    // The payment forms of the counter sale.
    QList<Balcao::FormaRecebe> TabRecebe;
    // ---- Counter sale: item entry, payment panel and confirmation (FormBalcaoVenda.cpp).
public:
    // Payment panel (Panel6).
    QLabel *Label64, *Label59, *Label56, *Label61, *Label57, *Label82;
    QLineEdit *Edit29, *Edit35, *Edit33, *Edit45, *Edit46;
    QToolButton* SpeedButton45;  // customer search
    QPushButton *BitBtn6, *BitBtn4;
    QTableWidget* DBGrid5;       // the payment list
    // Never shown: price by size or fraction, and the amount proposal.
    QToolButton *SpeedButton13, *SpeedButton10;

    // The sale being built and its kitchen queue.
    Balcao::TabMesa TabMesa;
    // The current counter-sale number ("AV000016"); empty until the first is drawn.
    QString NumeroVenda;
    // The receipt number drawn for a sale whose recording failed: the retry keeps it.
    qint64 CupomPendente = 0;
    // What the code field last read.
    std::optional<Produto> ProdutoBalcao;
    Balcao::TipoItem TipoBalcao = Balcao::TipoItem::Produto;
    QString CodigoLido;  // the code field's text when it was read
    QString ClienteConsultado;
    // The percentage whose discount Edit35 holds (the panel opens at 0).
    Decimal PercentualAplicado;

    static const QString kCaixaFechadoBalcao;

public slots:
    void Edit16Enter();
    void Edit16Exit();
    bool Edit16KeyPress(int key);
    void SpeedButton13Click();
    bool ComboBox3KeyPress(int key);
    bool Edit30KeyPress(int key);
    bool Edit28KeyPress(int key);
    bool Edit17KeyPress(int key);
    bool Edit26KeyPress(int key);
    bool Edit18KeyPress(int key);
    void Edit27Exit();
    void CheckBox4Click();
    void Edit33Exit();
    void SpeedButton45Click();
    void SpeedButton10Click();
    void Edit35Exit();
    void Edit29Exit();
    bool Edit35KeyPress(int key);
    bool Edit45KeyPress(int key);
    bool Edit46KeyPress(int key);
    void BitBtn6Click();
    void BitBtn4Click();
    void DBGrid5DblClick();

public:
    // Builds the payment panel's fields and connects the page's events.
    void LigaVenda();
    // The list and the payments as the grids show them.
    void MostraTabMesa();
    void MostraRecebe();
    QList<LinhaPagamento> Pagamentos() const;
    // The customer of the sale on the panel and in the shared sale values.
    void MostraClienteVenda(const ClienteFechamento& c);
    // Label57, Label59 and Label56 for the present items, discount and payments.
    void MostraSaldo();
    // The discount typed in Edit35, to the cent; nullopt when it is no number
    // (the refusal naming the field shown only when `avisa`).
    std::optional<Decimal> DescontoBalcao(bool avisa);
    // Marks the discount field with the bill as its bound (every change of the bill).
    void LimiteDesconto();
    // The percentage typed in Edit29 turned into the discount amount of the bill as
    // it stands (a percentage of 0 leaves an amount typed by hand); false when the
    // percentage is refused (told only when `avisa`).
    bool AplicaPercentual(bool avisa);
    // The item entry back to its presets: no code, quantity "1", kitchen "0", no
    // complement, price or add-on, the size list hidden.
    void EntradaBalcaoInicial();
    // Resolves the code field; false when it names nothing that can be sold.
    // Interactive (leaving the field): a product with sizes shows the size list.
    bool ResolveCodigoBalcao(bool interativo);
    // The total of the listed table at the last refresh.
    Decimal TotalComanda;
    // The list as the last refresh read it.
    const ListaComanda& ListaAtual() const { return lista_; }

    // The screen's key handler: true when the key acted (it is then consumed).
    bool AppMessage(QKeyEvent* tecla);
    // Makes this screen's keys the application's again (after a dialog that
    // installs its own handler returned).
    void InstalaAppMessage();

public slots:
    void FormShow();
    void FormResize();
    void FormClose();

    void Timer1Timer();
    void BitBtn24Click();
    void mensagem(QAbstractButton* botao);
    void SpeedButton15Click();
    void AtuaMesaClick();
    void Edit1Exit();
    void PageControl1Change();
    void PageControl2Change();

    // Comandas page: item entry. The KeyPress handlers answer true when they took the key.
    void Edit1Enter();
    bool Edit1KeyPress(int key);
    void Edit2Enter();
    void Edit2Exit();
    bool Edit2KeyPress(int key);
    void Edit3Enter();
    void Edit3Exit();
    // What the code grammar needs of this screen: the page's rules, its first size
    // and the search and fraction dialogs.
    ContextoCodigo ContextoDoCodigo(Tela tela, const QComboBox* tamanhos);
    // The search window's choice; nullopt while a search window is already open.
    std::optional<QString> BuscaProduto();
    bool Edit3KeyPress(int key);
    void ComboBox1Exit();
    bool ComboBox1KeyPress(int key);
    void Edit4Enter();
    void Edit4Exit();
    bool Edit4KeyPress(int key);
    void Edit6Enter();
    bool Edit6KeyPress(int key);
    void Edit5Enter();
    void Edit5Exit();
    void Edit44Enter();
    void Edit44Exit();
    bool Edit44KeyPress(int key);
    void SpeedButton30Click();
    void DBGrid4Enter();
    void DBGrid4Exit();
    void DBGrid4DblClick();
    bool DBGrid4KeyPress(int key);
    void BotaoacompClick();
    void CheckBox2Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void BitBtn1Click();
    // Kitchen order numbering panel and the kitchen-monitor page.
    void Button4Click();
    bool Edit40KeyPress(int key);
    void TabSheet7Enter();
    void TabSheet7Exit();

    // Menu entries.
    void AbrFecMovimentodoCaixa1Click();
    void ComissaoporVenda1Click();
    void ImprimirCaixa1Click();
    void ReImprimircomandafinalizada1Click();
    void Despesasdocaixa1Click();
    void SangriaeReforco1Click();
    void RelatorioCancelamentos1Click();
    void CadastrodeClientes1Click();
    void PesquisaCliente1Click();
    void ReservadeMesa1Click();
    void VisualizarComandasjaFechada1Click();
    void AtivarDesativarPromocao1Click();
    void PosicaodeVendas1Click();
    void RelatorioComandasemAberto1Click();
    void SetupConfiguraImpressao1Click();
    void ConsumacaoMinima1Click();
    void PreContadeFechamento1Click();
    void NumeracaoPedidoCozinha1Click();
    void Excluirtodasasmesas1Click();
    void ConfiguraBalanca1Click();

    // Commands whose work lands with later pieces of the screen.
    void SpeedButton31Click();
    void SpeedButton4Click();
    void SpeedButton29Click();
    void SpeedButton2Click();
    void SpeedButton14Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton18Click();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void SpeedButton21Click();
    void SpeedButton24Click();
    void SpeedButton22Click();
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton34Click();
    void SpeedButton35Click();
    void SpeedButton26Click();
    void SpeedButton27Click();
    void BitBtn5Click();
    void BitBtn2Click();
    void mensGrupo(QAbstractButton* botao);
    void mensGrupo2(QAbstractButton* botao);
    void Timer3Timer();
    void Timer4Timer();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    // Escape: out of the field being typed, without its exit step (see the .cpp).
    void Escapa();
    // Runs a comanda command on the table in Edit1, then refreshes the list and the map.
    void ComandoDaMesa(const std::function<void(const QString&)>& comando);
    // Every command that opens a window over the item fields (a function key, a
    // command button, a menu entry) runs through here: afterwards the item entry
    // of the page it ran from is back at its presets.
    void ComandoDosCampos(void (TFormBalcao::*comando)());
    void LigaComando(QAbstractButton* b, void (TFormBalcao::*comando)());
    // The focus to `para` without the exit step of the field left (nor its own entering step).
    void SaiSemPasso(QWidget* para);
    // The button of the page shown whose mnemonic is this Alt+letter; null when none.
    QAbstractButton* BotaoDoMnemonico(const QKeyEvent* tecla) const;
    void MontaTela();
    QWidget* MontaComandas();
    QWidget* MontaMapas();
    QWidget* MontaBarra();
    QWidget* MontaBalcao();
    QWidget* MontaDelivery();
    QWidget* MontaMonitor();
    void MontaMenus();
    // Entries whose window is not built yet stay hidden, as on the main menu.
    void EscondeMenusAusentes();
    void FormCreate();

    // Creation step 5 (and resizing) and step 6.
    void MontaGrupos();
    void MontaGrupos2();
    QToolButton* BotaoGrupo(const Balcao::Grupo& g, const QString& legenda,
                            void (TFormBalcao::*toque)(QAbstractButton*));
    // The open period re-read into CaixaAtual and DataCaixaAtual and shown.
    void AtualizaCaixa();
    void MostraCaixa();
    // Refreshes the item list of the table and shows it with its totals.
    void MostraLista(const QString& mesa);
    void LimpaLista();
    void MarcaMesa(QToolButton* b, const QString& legenda, int estado);
    QList<QToolButton*> BotoesGrade(GradeBotoes* grade, int quantos);
    // Runs a window by class name; keys and focus come back to the screen after it.
    bool Abre(const QString& classe);
    // Runs a window after the grant of a guarded entry; a refusal shows its text.
    bool AbreLiberada(Regra regra, int bit, const QString& recusa, const QString& classe);
    void PreencheVendedor(int vendedor);
    // Item entry (FormBalcaoItem.cpp).
    void LigaItem();
    // Marks every typed money, percentage and quantity field of the screen, after
    // their own key and exit steps, so the field rule refuses a non-number first.
    void MarcaCamposNumero();
    void MostraAcompanha();
    void EsvaziaAcompanha();
    void AlturaAcompanha(int altura);
    void EscondeTamanhos();
    void AplicaPreco(const Preco& p);
    bool Promocao() const;
    // The current table is open for items (has its header and is not pre-billed).
    bool MesaLivreParaItens();
    void FimComum();
    void Confirma();
    // The item entry back to its presets (code, price and add-ons empty, "Quant."
    // "1", "Coz" "0"): an item left half typed never joins the next one.
    void NovoItem();
    // The table the item entry was filled for.
    QString mesaDoItem_;
    // The creation's first table, until Timer1 empties the field.
    QString mesaInicial_;

    ListaComanda lista_;
    QString mesaListada_;
    GradeBotoes *grade2_ = nullptr, *grade3_ = nullptr, *gradeGrupos_ = nullptr, *gradeGrupos2_ = nullptr;
    QTimer* gruposTimer_ = nullptr;
    bool exibido_ = false;
    bool fechado_ = false;
};
