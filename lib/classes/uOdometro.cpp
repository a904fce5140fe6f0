#include "uOdometro.h"
#include "uForm.h"
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TuOdometroForm* OdometroForm = nullptr;

TGauge::TGauge(QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(22);
}

void TGauge::SetMaxValue(int max) {
    m_max = std::max(max, 1);
    update();
}

void TGauge::SetProgress(int progress) {
    m_progress = std::clamp(progress, 0, m_max);
    update();
}

int TGauge::PercentDone() const {
    return int(qint64(m_progress) * 100 / m_max);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect face = rect().adjusted(0, 0, -1, -1);
    p.fillRect(face, Qt::white);
    const QRect barra(face.left(), face.top(), face.width() * PercentDone() / 100, face.height());
    p.fillRect(barra, QColor(0, 0, 128));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QString texto = QString::number(PercentDone()) + u'%';
    // The text reads in white over the bar and in navy beside it.
    p.setPen(QColor(0, 0, 128));
    p.drawText(face, Qt::AlignCenter, texto);
    p.setClipRect(barra);
    p.setPen(Qt::white);
    p.drawText(face, Qt::AlignCenter, texto);
    p.setClipping(false);
    p.setPen(Qt::gray);
    p.drawRect(face);
}

TuOdometroForm::TuOdometroForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , Atividade(new QLabel(u"Atividade Sem Nome..."_s, this))
    , Gauge(new TGauge(this)) {
    setObjectName(u"TuOdometroForm"_s);
    setWindowTitle(u"Processando..."_s);
    Atividade->setObjectName(u"Atividade"_s);
    Gauge->setObjectName(u"Gauge"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(Atividade);
    layout->addWidget(Gauge);
    setFixedSize(510, 66);
    CentraNaTela(this);
}

TuOdometroForm::~TuOdometroForm() {
    if (OdometroForm == this)
        OdometroForm = nullptr;
}

TuOdometroForm* TuOdometroForm::Abre(const QString& atividade, int maximo) {
    if (!OdometroForm)
        OdometroForm = new TuOdometroForm();
    OdometroForm->Atividade->setText(atividade);
    OdometroForm->Gauge->SetMaxValue(maximo);
    OdometroForm->Gauge->SetProgress(0);
    OdometroForm->show();
    return OdometroForm;
}

void TuOdometroForm::Fecha() {
    delete OdometroForm;
}
