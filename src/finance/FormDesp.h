#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;
class TLogon;
namespace Cadastro {
class Grade;
}

// The small expenses paid out of the drawer during the open period (DESPLOJA),
// each booked against a cost centre.
namespace Despesas {

inline const QString kCaixaFechado = QStringLiteral(" caixa fechado... abra primeiro um caixa");
inline const QString kHistoricoLongo = QStringLiteral("  O historico tem mais de 40 caracteres  ");

struct Despesa {
    std::optional<qint64> id;   // none: a new row
    int caixa = 0;              // the period the window opened on
    QString terminal;           // NumTerminal (new rows only)
    QDate data;                 // the day of entry (new rows only)
    QString historico;
    Decimal valor;
    std::optional<int> ccusto;  // the chosen cost centre's CODIGO
};

// Writes a new row or corrects the row `id` of the same period, after checking
// again that the period is still the open one and the amount is above zero.
// Answers the refusal (nothing written), empty when committed. Throws SqlError.
QString Grava(TLogon& logon, Despesa& d);
// Deletes the row `id` of the period `caixa` while that period is open. Answers
// the refusal, empty when deleted. Throws SqlError.
QString Exclui(TLogon& logon, int caixa, qint64 id);
// Removes the zero-value rows of every period; answers how many. Throws SqlError.
int ExcluiZeradas(TLogon& logon);
// The cost centres as the list offers them: CODIGO as "000" + "  " + NOME.
QStringList CentrosCusto(TLogon& logon);
// The centre's code of a list text (its first three characters); none when no number.
std::optional<int> CodigoCentro(const QString& texto);

}  // namespace Despesas

// "Despesas Diarias"
class TFormDesp : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesp(QWidget* parent = nullptr);
    // Every menu's and button's opener: while no period is open it says so
    // ("Caixa Fechado, Abrir primeiro o caixa") instead of opening the window.
    static void Abre(QWidget* parent);

    Cadastro::Grade* ListView1;   // the period's rows: ID, DATA, HISTORICO, VALOR
    QLineEdit* Edit1;             // "Historico"
    QLineEdit* Edit2;             // "Valor"
    QLineEdit* Edit3;             // hidden: the ID being corrected (empty: a new row)
    QLineEdit* MaskEdit1;         // "Hoje é"
    QComboBox* ComboBox1;         // "Centro Custo"
    QToolButton* SpeedButton1;    // "&Novo"
    QToolButton* SpeedButton2;    // "&Alterar"
    QToolButton* SpeedButton3;    // "&Excluir"
    QToolButton* SpeedButton4;    // "&Imprimir"
    QToolButton* SpeedButton5;    // "&Retornar"
    QToolButton* SpeedButton6;    // "&Confirmar"
    int Caixa = 0;                // the open period read at creation

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

private:
    void Atualiza();
};
