#pragma once

#include <memory>
#include <string>

#include "platform/services/recording_url_opener.h"
#include "services/houseads/vask_ad_manager.h"
#include "support/house_ad_test_server.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// A run with the house-ad client against the test server: a data folder of
/// its own, the HTTP client, the server's address with short time-outs, a
/// recording link opener and the view templates. The server outlives the
/// engine, whose connections end first.
class HouseAdsRig {
 public:
  HouseAdsRig() : HouseAdsRig(true) {}
  /// `withServer` false: no server address is set, as in a build without one.
  explicit HouseAdsRig(bool withServer, const std::filesystem::path& dataFolder = {});

  TestEngine& run() { return *run_; }
  HouseAdTestServer& server() { return server_; }
  RecordingUrlOpener& opener() { return *opener_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  /// The client's object as a scene makes it.
  VaskAdManager& makeClient(bool isChild = false);
  /// Steps frames until `condition` holds (a bounded wait on the network).
  bool until(const std::function<bool()>& condition);

 private:
  HouseAdTestServer server_;
  TempDir folder_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<TestEngine> run_;
  RecordingUrlOpener* opener_ = nullptr;
};

}  // namespace dogsim::test
