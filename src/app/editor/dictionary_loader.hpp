#pragma once

#include <QObject>
#include <future>
#include <memory>

#include "template/dictionary.hpp"

namespace kvilo {

// The Bulgarian dictionary, loaded on a thread of its own as the window starts: reading it takes
// longer than the window takes to open. Until it is there, no word is marked.
class DictionaryLoader : public QObject {
    Q_OBJECT

  public:
    explicit DictionaryLoader(DictionarySearch search, QObject* parent = nullptr);
    // Waits for the loading to end: it works on nothing of the window's.
    ~DictionaryLoader() override;

    // The dictionary, waiting for it if it is still being read; null where none is found or it
    // cannot be read. A thread of its own takes the future and waits on its copy.
    using Future = std::shared_future<std::shared_ptr<const Dictionary>>;
    Future future() const { return loading; }

  signals:
    // The dictionary has been read, or none was found; the future now answers at once.
    void loaded();

  private:
    Future loading;
};

}  // namespace kvilo
