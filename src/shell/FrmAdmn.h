#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vz {

struct AppSession;

// Changing the administrator password: the old one, the new one and its confirmation.
class FrmAdmn : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmn(AppSession& session, QWidget* parent = nullptr);

    // "Save Changes".
    void saveChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box(int index) const { return m_boxes[index]; }

    AppSession& m_session;
    QLineEdit* m_boxes[3];
    QPushButton* m_save;
    QPushButton* m_close;
};

} // namespace vz
