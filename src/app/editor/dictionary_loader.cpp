#include "app/editor/dictionary_loader.hpp"

#include <QMetaObject>
#include <utility>

namespace kvilo {

DictionaryLoader::DictionaryLoader(DictionarySearch search, QObject* parent) : QObject(parent) {
    loading = std::async(std::launch::async, [this, search = std::move(search)] {
                  std::shared_ptr<const Dictionary> dictionary;
                  try {
                      dictionary = load_dictionary(search);
                  } catch (const std::exception&) {
                      // Spelling is then not checked, as where there is no dictionary at all.
                  }
                  // Delivered on the window's thread, unless the loader is gone by then.
                  QMetaObject::invokeMethod(this, &DictionaryLoader::loaded, Qt::QueuedConnection);
                  return dictionary;
              }).share();
}

DictionaryLoader::~DictionaryLoader() {
    loading.wait();
}

}  // namespace kvilo
