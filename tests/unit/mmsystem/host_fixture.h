// A headless host installed for the test's length, so that sounds and the clock can be read
// back from its record.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"

class HostTest : public testing::Test {
 protected:
  HostTest() { host::install(&host_); }
  ~HostTest() override { host::install(nullptr); }

  host::HeadlessHost host_;
};
