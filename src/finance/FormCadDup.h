#pragma once
#include "finance/ContaCliente.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// The receivables window: one customer's current account, the posting of a debit
// or a payment against the open cash period, the payment receipt and the deletion
// of a hand-made entry.
class TFormCadDup : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadDup(QWidget* parent = nullptr);

    QLineEdit* Edit2;           // "Codigo"
    QToolButton* SpeedButton2;  // "Busca"
    QToolButton* SpeedButton3;  // statement
    QLabel* Label3;             // the customer's name
    QTableWidget* DBGrid1;      // the statement
    QLineEdit* MaskEdit1;       // "Data"
    QLineEdit* Edit1;           // "Cupom/Serv"
    QLineEdit* Edit3;           // "Historico"
    QComboBox* ComboBox2;       // "D/C"
    QLineEdit* Edit5;           // "LV"
    QLineEdit* Edit4;           // "Valor"
    QPushButton* BitBtn3;       // "F7/Con&firmar"
    QPushButton* BitBtn4;       // "F8/&Retornar"
    QPushButton* BitBtn1;       // "Excluir Lancamento"
    QLabel* Label13;            // cash state
    QLabel* Label25;

    QList<LinhaExtrato> TabBalancete;  // the statement shown
    // The receipt lines of the last payment (kept for the tests).
    QStringList imptexto;

    static inline const QString kCaixaAberto = QStringLiteral("|     Caixa Aberto      |");
    static inline const QString kCaixaFechado = QStringLiteral("|    Caixa Fechado      |");

    bool eventFilter(QObject* o, QEvent* e) override;

public slots:
    void FormCreate();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBGrid1DblClick();
    void MaskEdit1Enter();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn4Click();

private:
    bool Extrato();
    void MostraExtrato();
    qint64 codigo_ = -1;  // the customer whose statement is shown
};
