#pragma once
// A log of what the core asked a front end to do, stamped with frame numbers, and the decorator
// that writes it: every front end wraps its ports in RecordingPorts, so that `print log` reads the
// same in tanyora-sim, in a browser and in the desktop build.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ports.h"

namespace tanyora::frontend {

struct Event {
  long frame = 0;
  std::string kind;  // sound, sound_stop, sound_stop_all, ad, dialog, move, share, open_url, end
  std::vector<std::pair<std::string, std::string>> fields;  // in print order
  bool loop = false;                                        // sound: looped
  std::string get(const std::string& key) const;
};

// Bounded: a call repeated in frame after frame (the title asks for the banner every frame) is kept
// once with the frame it last came in, and past a bound (kKept entries) the oldest go. Readers see every
// event, one per call, as they came.
class Recorder {
 public:
  // A few hours of play log fewer; a script's whole run (the replay's hash) keeps everything.
  static constexpr size_t kKept = 4096;
  explicit Recorder(size_t keep = kKept) : keep_(keep) {}
  std::function<long()> clock;  // the frame number to stamp events with
  void add(std::string kind, std::vector<std::pair<std::string, std::string>> fields, bool loop = false);
  std::vector<Event> events() const;  // everything kept
  std::vector<Event> take();          // events since the last take
  // Every event of a kind whose first field equals value (any, when value is empty).
  std::vector<Event> find(const std::string& kind, const std::string& value = "") const;
  // Events that went before anyone took them, because more than kKept came in between.
  long lost() const { return lost_; }
  size_t kept() const { return entries_.size(); }

 private:
  struct Entry {
    Event event;
    long until;  // the frame of its last repetition, one a frame from event.frame
  };
  static void expand(const Entry& e, std::vector<Event>& out);
  size_t keep_;
  std::deque<Entry> entries_;
  size_t taken_ = 0;
  long lost_ = 0;
};

// Logs every port call, then passes it on to the front end's own port. Storage is passed through
// unlogged: the progress keeper touches it every frame.
class RecordingPorts {
 public:
  RecordingPorts(Ports inner, Recorder& log);
  RecordingPorts(const RecordingPorts&) = delete;
  RecordingPorts& operator=(const RecordingPorts&) = delete;
  Ports ports();

 private:
  class LoggedAudio : public Audio {
   public:
    LoggedAudio(Audio& inner, Recorder& log) : inner_(inner), log_(log) {}
    void play(const std::string& sound, bool loop) override;
    void stop(const std::string& sound) override;
    void stop_all() override;

   private:
    Audio& inner_;
    Recorder& log_;
  };
  class LoggedAds : public Ads {
   public:
    LoggedAds(Ads& inner, Recorder& log) : inner_(inner), log_(log) {}
    void init_banner(const std::string& unit, double option) override;
    void init_interstitial(const std::string& unit) override;
    void init_rewarded(const std::string& unit) override;
    void show_banner_bottom() override;
    void remove_banner() override;
    void show_interstitial(AdRequest from) override;
    bool has_internet() override { return inner_.has_internet(); }

   private:
    Ads& inner_;
    Recorder& log_;
  };
  class LoggedDialog : public Dialog {
   public:
    LoggedDialog(Dialog& inner, Recorder& log) : inner_(inner), log_(log) {}
    void show_message(const std::string& text) override;

   private:
    Dialog& inner_;
    Recorder& log_;
  };
  class LoggedSystem : public System {
   public:
    LoggedSystem(System& inner, Recorder& log) : inner_(inner), log_(log) {}
    void share(const std::string& text) override;
    void open_url(const std::string& url) override;
    void end_game() override;
    void notice(const std::string& text) override;

   private:
    System& inner_;
    Recorder& log_;
  };

  LoggedAudio audio_;
  LoggedAds ads_;
  LoggedDialog dialog_;
  LoggedSystem system_;
  Storage* storage_;
};

}  // namespace tanyora::frontend
