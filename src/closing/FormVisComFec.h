#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TLogon;

// Closed bills: the last 100 sale notes and the reprint of a receipt rebuilt from
// the stored sale rows. Nothing is written: the reprint is no new sale and draws
// no receipt number.

// One row of the list (TabRecarq).
struct ContaFechada {
    QDate data;
    qint64 nfiscal = 0;  // the receipt number
    QString comanda;     // FATURA.COMANDA as stored (empty when null)
    Decimal valor;       // the receipt's payments less its change
    qint64 id = 0;       // FATURA.ID
    int caixa = 0;
};

// The 100 newest bills (highest FATURA.ID first), each with the sum of its
// RECARQ rows (0 when none). Throws SqlError.
QList<ContaFechada> ContasFechadas(TLogon& logon);

// The reprinted receipt: company, comanda and number, the stock-out rows of that
// receipt on that date, the total, the payments ("TROCO" for change), the setup
// message and the paper feed. Nullopt when no bill has that number. Throws SqlError.
std::optional<QStringList> ReimpressaoCupom(qint64 nota, const QDate& data, TLogon& logon);

// ".: Visualiza Comandas ja fechadas :."
class TFormVisComFec : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisComFec(QWidget* parent = nullptr);

    QTableWidget* DBGrid1;   // "Caixa", "CUPOM", "Comanda", "Data", "Valor"
    QLineEdit* Edit1;        // "Entre com o Numero da Nota/Cupom"
    QLineEdit* MaskEdit1;    // "Data", dd/mm/yy
    QPushButton* BitBtn2;    // "&Confirmar"
    QPushButton* BitBtn1;    // "&Retornar"

    QList<ContaFechada> TabRecarq;

    static const QString kNotaNaoLocalizada;  // "  Nota não Localizada   "

public slots:
    void FormCreate();
    void DBGrid1CellClick();
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};
