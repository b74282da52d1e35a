#pragma once
#include "delivery/PedidoDelivery.h"
#include "foundation/Cadastro.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"

#include <array>
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

// The delivery order window: one DELIPED row, its customer found by telephone,
// deliverer, fee, observation, items, payments and totals. The opener sets Label1
// to the order number, or leaves "0000" for a new order.
// Another terminal changed the customer on show while this window held edits of it.
inline const QString kClienteAlteradoOutroTerminal =
    QStringLiteral("  Cliente alterado em outro terminal.  Gravar os dados desta tela por cima ?  "
                   "(Não: recarregar os dados gravados)  ");
// An amount typed in the payment panel without its payment form.
inline const QString kFormaObrigatoria = QStringLiteral("  Escolha a forma de pagamento do valor informado  ");
// The total moved (a fee changed in its register, items changed elsewhere) since the window showed it.
QString MensagemTotalAlterado(const QString& total);

class TFormCadPedDeli : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadPedDeli(QWidget* parent = nullptr);

    QLabel* Label1;  // order number
    // Customer.
    QLineEdit* Edit1;  // telephone
    QToolButton* SpeedButton14;  // customer search
    QLineEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9;
    // Order.
    QComboBox* DBLookupComboBox1;  // deliverer (data: CODIGO)
    QComboBox* DBLookupComboBox2;  // fee (data: ENTREGA.ID)
    QLineEdit* DBEdit11;           // observation
    // Item line.
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5;  // code, name, quantity, price
    QToolButton* SpeedButton2;  // product search
    QLabel* Label8;             // "Pizza"
    QComboBox* ComboBox1;       // sizes
    QToolButton* SpeedButton4;  // "Poçoes": the add-on panel
    QWidget* Panel3;
    QLineEdit* Edit44;          // typed add-on
    QToolButton* SpeedButton30; // "Incluir Complementos"
    QToolButton* SpeedButton13; // "Incluir"
    QTableWidget* DBGrid4;      // X, Produto
    QPushButton* SpeedButton1;  // "Confirma"
    // Items.
    QTableWidget* DBGrid1;
    QPushButton* SpeedButton10;  // "&Excluir"
    // Totals and payment.
    QLabel* Label7;  // total
    QLabel* Label6;  // "Total (Pedido/Taxa)" + payments
    QPushButton* SpeedButton11;  // "Forma de Pagamento"
    QWidget* Panel7;
    QComboBox *DBLookupComboBox3, *DBLookupComboBox4, *DBLookupComboBox5;  // forms (data: CD)
    QLineEdit *DBEdit10, *DBEdit12, *DBEdit13;  // amounts
    QLabel* Label9;   // "Troco" / "Falta"
    QLabel* Label10;  // amount
    QPushButton* SpeedButton12;  // "Confirmar"
    QPushButton* SpeedButton8;   // "Sair"
    QPushButton* SpeedButton5;   // "Imprimir para &Cozinha"
    QCheckBox* CheckBox1;        // "Impr. na impressora Caixa"
    QPushButton* SpeedButton6;   // "&Imprimir para Entrega"
    QPushButton* SpeedButton7;   // "&Finalizar Retorno/Pagamento"

    // The customer on show.
    Cadastro::Ficha Cliente;
    // The add-on list of the item being entered.
    Acompanha Acomp{35};

    qint64 Pedido() const;

public slots:
    void FormShow();
    void Edit1Exit();
    void SpeedButton14Click();
    void SpeedButton9Click();  // totals
    void SpeedButton11Click();
    void DBEdit10Exit();
    void MostraTroco();
    void SpeedButton12Click();
    void Edit2Enter();
    void Edit2Exit();
    void SpeedButton15Click();  // price of the chosen size
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton30Click();
    void SpeedButton13Click();
    void DBGrid4DblClick(int linha);
    void SpeedButton1Click();
    void SpeedButton10Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ContextoCodigo Contexto();
    void AplicaPreco(const Preco& p);
    // The price of the chosen size (the price button); `avisa` false keeps its
    // notices (flavours without a price at that size) to itself.
    void PrecoDoTamanho(bool avisa);
    void MostraAcompanha();
    // The add-on typed and still in its field joins the list (taken, as typed
    // add-ons are): "Incluir" and "Confirma" never drop it.
    void TomaAdicionalDigitado();
    void CarregaListas();
    void EncheTaxas();
    // The fees as registered now, keeping the order's choice, and the totals with them.
    void RecarregaTaxas();
    // The chosen fee as registered now, the list read again only when it moved, and the totals.
    void ConfereTaxa();
    // The payment panel; `releTaxas` false when the fees were just read; `propoe`
    // puts the total into the first amount whatever is stored.
    void MostraPagamento(bool releTaxas, bool propoe = false);
    // Re-reads the fee and the items before something is printed or booked: false,
    // after showing the new total with the payment panel open, when the total moved.
    bool ConfereTotal();
    void EnchePagamentos();
    // Each payment form's list with its amount field.
    std::array<std::pair<QComboBox*, QLineEdit*>, 3> ParesPagamento() const;
    void CarregaItens();
    GravacaoPedido Gravacao() const;
    // Saves the order row and the customer; false after showing why not.
    bool Salva(bool* sumiu = nullptr);
    // Saves the customer's edits, settling a change made elsewhere meanwhile
    // with the operator (overwrite, or reload the stored data).
    void SalvaCliente();
    Decimal Total() const;
    // The payment panel's forms and amounts.
    struct Pagamento {
        int fp[3] = {0, 0, 0};
        Decimal recebido[3];
        bool operator==(const Pagamento&) const = default;
    };
    // Nullopt while an amount holds no number.
    std::optional<Pagamento> PagamentoMostrado() const;
    // Writes the payment panel as shown (`sempre`: even when it is as stored).
    // False, with the panel open on the field and the reason shown, for an amount
    // that is no number or out of range or has no form.
    bool TomaPagamento(bool sempre = false);
    std::optional<Pagamento> pagamentoGravado_;  // the panel as last read or written
    Decimal totalPagamento_;  // the order total those amounts were taken against
    bool conferido_ = false;  // a total was checked: the panel stored the amounts or the note printed
    bool propostaGravada_ = false;       // the stored amounts are the panel's untouched proposal
    std::optional<Decimal> proposto_;    // the first amount the panel proposes, while it does
    bool digitado_ = false;              // an amount was typed since the panel was filled
    bool tomando_ = false;
    std::optional<Produto> produto_;
    QString codigoResolvido_;  // the code field as its exit step last resolved it
    QString foneAceito_;       // the telephone as stored or last accepted by its field
    QString precoProposto_;  // the price field as the window last priced it
    Decimal itens_;
    bool mostrada_ = false;
    bool saindo1_ = false, saindo2_ = false;
};
