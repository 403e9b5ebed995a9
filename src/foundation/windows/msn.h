#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tervix {

struct AppContext;

// "Suporte On-Line": the maker's support page. The page opens in the system's browser when the
// user connects; the window then says where it went. Nothing is loaded before that.
class msn : public QWidget
{
    Q_OBJECT
public:
    explicit msn(AppContext& context, QWidget* parent = nullptr);

    // The settings key of the support page's address.
    static inline const QString AddressKey = QStringLiteral("Links/onlineSupport");

    void connectToSupport(); // Command1

private:
    AppContext& m_context;
    QLabel* m_browser = nullptr;    // WebBrowser1
    QLineEdit* m_address = nullptr; // Text2
};

} // namespace tervix
