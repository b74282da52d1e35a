#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The payment forms: FORMAPAGA, by their two-digit code CD.
class TFormFPaga : public QDialog {
    Q_OBJECT
public:
    explicit TFormFPaga(QWidget* parent = nullptr);

    static const Cadastro::Tabela& Tabela();
    // The read-only note on how codes and the settlement flag are used.
    static QStringList Notas();

    QLineEdit* Edit1;  // CD
    QLineEdit* Edit2;  // NOME
    QLineEdit* Edit3;  // BX
    QPlainTextEdit* Memo1;
    Cadastro::Grade* DBGrid1;
    QToolButton* SpeedButton1;  // "Novo"
    QToolButton* SpeedButton3;  // "Excluir"
    QToolButton* SpeedButton7;  // "Retornar"
    QPushButton* BitBtn1;       // "Confirme"

public slots:
    void FormCreate();
    void DBGrid1Click();
    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void BitBtn1Click();

private:
    void AbreGrade();
    void Mostrada(const std::optional<Cadastro::Registro>& r);
    // The row on show as it was read: its save refuses another terminal's change since.
    QVariantMap mostrada_;
};
