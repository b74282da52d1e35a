#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

// The cash period picker (".: Ver Caixas :. "): the periods newest first, never
// period 0. A double click or any character key takes the highlighted line into
// Label1 and closes; nothing highlighted gives "0"; closing otherwise leaves "Label1".
//
//   EscolheCaixa(Edit1, this);   // a picker button beside a period field: opens,
//                                // then puts the chosen number (or "0") in the field
class TFormVerCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerCaixa(QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QLabel* Label1;  // hidden: the result

    void FormCreate();  // fills the list from CONTDATA

public slots:
    void Escolhe();  // the highlighted line into Label1 (or "0") and close

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

// One line of the picker: the number in five digits at least, " - ", the date "dd/mm/yy".
QString LinhaCaixa(qint64 caixa, const QDate& data);
// The period number of a text; nullopt unless it is a whole number (blanks around allowed).
std::optional<qint64> NumeroCaixa(const QString& texto);
// The opener rule: the period number in front of " - " of the picker's result; any
// result that does not hold a whole number there ("Label1", "0", empty) gives "0".
QString RegraCaixa(const QString& resultado);
// Runs the picker modally and answers its Label1 caption.
QString AbreVerCaixa(QWidget* parent = nullptr);
// The picker button of a period field: opens the picker and applies the rule to the field.
void EscolheCaixa(QLineEdit* campo, QWidget* parent = nullptr);
// A period field takes digits only; BackSpace, Delete, arrows, selection and a
// paste of digits edit it as in any field (a per-key filter once dropped BackSpace,
// so correcting "3" to "2" gave "32").
void SoDigitos(QLineEdit* campo);
