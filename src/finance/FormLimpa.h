#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class TLogon;

// Empties whole groups of tables (a new installation, old movement dropped).
namespace Limpeza {

enum Grupo { Produtos, Estoque, Receber, Pagar, Caixa, NumGrupos };

inline const QString kCaixaAberto =
    QStringLiteral("  Feche o caixa antes de limpar os arquivos  ");
inline const QString kConcluido = QStringLiteral("|       Processo Concluindo       |");

// The field labels, which also name the groups in the confirmation.
QStringList Nomes();
// The statements of one group, in their order.
QStringList Sentencas(Grupo g);
// Runs the marked groups in the order of the enum, in one transaction, and writes
// a HISTORICO row. Refused (nothing done) while a cash period is open; answers the
// refusal, empty when committed. Throws SqlError (nothing done).
QString Executa(TLogon& logon, const QList<Grupo>& grupos, const QString& operador);

}  // namespace Limpeza

// "Reorganiza todos os Arquivos"
class TFormLimpa : public QDialog {
    Q_OBJECT
public:
    explicit TFormLimpa(QWidget* parent = nullptr);

    QList<QLineEdit*> campos;  // Edit2 to Edit6, one per group
    QPushButton* BitBtn3;      // "Confirmar"
    QPushButton* BitBtn2;      // "Retornar"

    // The groups whose field holds exactly "S".
    QList<Limpeza::Grupo> Marcados() const;

public slots:
    void BitBtn3Click();
};
