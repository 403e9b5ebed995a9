#pragma once

#include <QWidget>

namespace tervix {

struct AppContext;
class SingleInstance;

// The start-up: one program per data folder, the program's own day/month/year dates, the data
// files, the first user of a fresh installation, and the layout choice that hands over to the
// main screen. It stays on the screen, with its support button alone, only when the layout
// choice holds no usable value.
class VERI : public QWidget
{
    Q_OBJECT
public:
    explicit VERI(AppContext& context, QWidget* parent = nullptr);

    enum class Outcome {
        Ended,       // the program ends here (already running, no first user, no data files)
        MainScreen,  // the main screen is open; the start-up window is no longer needed
        StartWindow, // no usable layout: the start-up window is to be shown
    };
    Outcome load(SingleInstance& instance);

private:
    AppContext& m_context;
};

} // namespace tervix
