#pragma once
#include "closing/Cupom.h"
#include "closing/FormFecComDados.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The closing dialog: the totals of a comanda, the payment form by form with
// change, the customer of amounts left open, and the confirmation that records
// the sale and prints its receipt. The comanda comes in CodigoEscolhido; the
// opener then sets Edit2, Label24 and Edit27.
class TFormFecCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecCom(QWidget* parent = nullptr);
    ~TFormFecCom() override;

    // Records the sale; tests may replace it to see what would be recorded.
    std::function<ResultadoVenda(const Venda&)> Registra = [](const Venda& v) { return RegistraVenda(v); };

    // Totals
    QLabel* Label24;      // "Comanda": comanda + " - " + customer name
    QLineEdit* Edit27;    // the comanda (hidden)
    QLineEdit* Edit2;     // the comanda's customer, set by the opener (hidden)
    QLabel* Label39;      // "Total da conta" or the minimum-consumption note
    QLabel* Label5;       // items total
    QLineEdit* Edit3;     // service percentage
    QLineEdit* Edit28;    // service amount
    QLabel* Label14;      // service amount as computed or typed
    QLineEdit* Edit4;     // people
    QLineEdit* Edit5;     // couvert per person
    QLabel* Label19;      // couvert amount
    QLineEdit* Edit9;     // discount
    QLabel* Label30;      // "Tx de Entrega"
    QLabel* Label37;      // delivery fee
    QLabel* Label4;       // the advance's payment form
    QLineEdit* Edit1;     // advance already paid (read-only)
    QLabel* Label15;      // amount to pay
    QLabel* Label36;      // copy of the amount to pay / received at confirmation
    QLabel* Label22;      // per person
    QLabel* Label7;       // "Falta" / "Troco"
    QLabel* Label8;       // balance
    // Payments
    QTableWidget* DBGrid1;  // Cod, Forma Pagamento, Vlr Recebido
    QLineEdit* Edit30;    // "Cod Pagamento"
    QLineEdit* Edit31;    // "Valor Recebido"
    QLabel* Label41;      // the form's name
    QPushButton* BitBtn6; // "Confirma"
    QLineEdit* Edit12;    // customer code
    QLabel* Label32;      // "| Cliente |"
    QLabel* Label34;      // customer name
    QPushButton* SpeedButton1;  // customer search
    QLineEdit* MaskEdit2; // "Vencimento"
    QLineEdit* Edit6;     // "Prazo para Pagamento a prazo "
    QPushButton* BitBtn3; // "[F11] Pagamento Comanda"
    QPushButton* BitBtn1; // "&Retornar sem\rfechar Comanda"
    QPushButton* BitBtn2; // "F12\rGaveta"
    QPushButton* SpeedButton3;  // recomputation (hidden)

    QList<LinhaPagamento> TabRecebe;
    const Totais& TotaisAtuais() const { return totais_; }
    const ComandaFechamento& Comanda() const { return comanda_; }

public slots:
    void FormCreate();
    void FormShow();
    void SpeedButton3Click();
    void Edit3Exit();
    void Edit28Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit9Exit();
    void Edit30Enter();
    void Edit30Exit();
    void BitBtn6Click();
    void DBGrid1DblClick();
    void Edit12Exit(bool teclado = true);
    // The customer shown beside the field and in the shared sale values.
    void MostraCliente(const ClienteFechamento& c);
    void SpeedButton1Click();
    void MaskEdit2Exit(bool teclado = true);
    void Edit6Exit();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The typed figures the totals were last computed from.
    struct Digitados {
        Decimal percentual, couvert, desconto;
        int pessoas = 1;
    };
    EntradaTotais Entrada() const;
    EntradaTotais Entrada(const Digitados& d) const;
    bool LeDigitados(Digitados* d, std::optional<Decimal>* servico);
    // False, after the refusal naming "Descontos", when the discount of `d` takes
    // off more than the bill with the service amount `servico`.
    bool ConfereDesconto(const Digitados& d, const std::optional<Decimal>& servico);
    void Calcula();
    void MostraTotais();
    void MostraSaldo();  // "Falta" / "Troco" and the balance, in their colours
    void PresetPagamento(const QString& codigo);
    void MostraGrade();
    const LinhaPagamento* Forma(int cod) const;
    bool ConfereCliente(std::optional<ClienteFechamento>* cliente);
    Venda MontaVenda() const;
    void Finaliza(const Venda& venda, const ResultadoVenda& r);

    ComandaFechamento comanda_;
    QList<ItemTotal> itensTotais_;  // comanda_.itens as the totals take them
    NomeVenda nome_;
    Decimal minimo_;
    std::optional<Decimal> servicoDigitado_;
    Totais totais_;
    QString clienteConsultado_;
    QString cpf_;
    bool saldoMostrado_ = false;
    bool mostrada_ = false;
    Digitados digitados_;
};
