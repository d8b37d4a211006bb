# Sourced by the end-to-end scripts (not a test itself): OpenAL Soft's wave writer, so that everything the
# program mixes lands in a file that can be checked.
# write_wave_config CONF WAVE: writes the configuration file CONF that sends all sound into WAVE.
write_wave_config() {
  cat >"$1" <<CONF
[general]
drivers=wave
channels=mono
sample-type=int16
frequency=44100
[wave]
file=$2
CONF
}
