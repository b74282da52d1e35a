#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class TLogon;

// Money taken out of the drawer (a withdrawal, DC "1") or put into it (a top-up,
// DC "2") during the open period: one SANGRIA row and a voucher.
namespace Sangria {

inline const QString kTipoInvalido = QStringLiteral("  Informe 1-Sangria ou 2-Reforço  ");

struct Lancamento {
    int caixa = 0;        // the period the window opened on
    QString terminal;     // NumTerminal
    Decimal valor;
    int dc = 1;           // 1 withdrawal, 2 top-up
    QString historico;    // stored without control codes, cut to 25 characters
};

// The typed amount: a number above zero that the FLOAT column keeps to the cent.
// Answers the refusal, empty when *valor holds it.
QString LeValor(const QString& texto, Decimal* valor);
// The description as stored and printed: control codes (an ESC sequence typed
// into it) never reach the printer.
QString Historico(const QString& texto);

// Writes the row in one transaction, after checking again that the period is
// still the open one, the amount is above zero and the kind is 1 or 2. Answers
// the refusal (nothing written), empty when committed. Throws SqlError.
QString Grava(TLogon& logon, const Lancamento& l);

// The voucher, the description printed whole.
QStringList Comprovante(const Lancamento& l, const QDateTime& agora);

}  // namespace Sangria

// "Sangria e Reforço"
class TFormSangria : public QDialog {
    Q_OBJECT
public:
    explicit TFormSangria(QWidget* parent = nullptr);

    QLabel* Label5;        // the period number
    QLineEdit* Edit1;      // "Valor"
    QLineEdit* Edit2;      // "1-Sangria / 2-Reforço"
    QLineEdit* Edit3;      // "Historico"
    QPushButton* BitBtn1;  // "&Confirmar"
    QPushButton* BitBtn2;  // "&Retornar"
    ImpTexto imptexto;
    int Caixa = 0;         // the period read at creation

public slots:
    void Edit2Exit();
    void BitBtn1Click();
};
