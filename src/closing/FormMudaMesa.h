#pragma once
#include "closing/MudaMesa.h"

#include <QDialog>
#include <functional>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// ": Troca de Mesa :": moves everything of up to five tables onto one target
// (a change of table with one source, a merge with several) and can print a
// transfer note. Opened by ComandoMudaMesa with the first source preset.
class TFormMudaMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFormMudaMesa(QWidget* parent = nullptr);

    QLabel* Label1;         // the heading
    QLineEdit* Edit1;       // "Mesa/comanda 1"
    QLineEdit* Edit4;       // "Mesa/comanda 2"
    QLineEdit* Edit5;       // "Mesa/comanda 3"
    QLineEdit* Edit6;       // "Mesa/comanda 4"
    QLineEdit* Edit7;       // "Mesa/comanda 5"
    QLineEdit* Edit2;       // "Mesa destino"
    QLineEdit* Edit3;       // "Motivo": printed on the note only
    QPushButton* BitBtn1;   // "Confirmar"
    QPushButton* BitBtn2;   // "Retornar"

    QList<UnidadeOrigem> Origem;  // the first source's units, for the note
    bool Trocada = false;         // set once the move is committed

    static const QString kNaoLocalizadaOrigem;  // "|     Não não localizada...     |"
    static const QString kNaoLocalizada;        // "|     Não localizada...     |"
    static const QString kNomesIguais;
    static const QString kDestinoEmBranco;

public slots:
    void Edit1Exit();
    void Edit2Exit();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QList<QLineEdit*> Origens() const;
    QStringList TextosOrigens() const;
    void Normaliza(QLineEdit* campo);
    bool CarregaOrigem(bool avisa);
    bool DestinoAceito(const QString& destino);
    QString origemCarregada_;
    // The target the user agreed to open: the confirmation opens it with the move.
    QString abrirDestino_;
    bool confirmando_ = false;
    // Runs the target's check when it waited for the reason.
    std::function<void()> confereDestino_;
};
