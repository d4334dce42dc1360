/*
 * Defines the field tables for videos, their source files and file patches; the record and column
 * templates walk them to convert JSON and to select and read rows. A table is built once, on the
 * first fields() call, and the returned span refers to it for the rest of the run. Reading a
 * video's files list applies the VideoFile table to its elements in order, so one bad file fails
 * the whole video.
 */
#include "db/records/video_records.h"

#include "db/records/record_columns.h"

namespace vellicor {

std::span<const FieldSpec<VideoFile>> RecordSchema<VideoFile>::fields() {
  using F = VideoFile;
  // A JSON object must hold every non-optional member, even a text whose empty value means none;
  // optional members may be left out or null.
  static const std::vector<FieldSpec<F>> specs = {
      field("id", &F::id, "id"),
      field("videoId", &F::video_id, "video_id"),
      field("seqIndex", &F::seq_index, "seq_index"),
      field("fileName", &F::file_name, "file_name"),
      field("originFilepath", &F::origin_filepath, "origin_filepath"),
      field("inCaseFileName", &F::in_case_file_name, "in_case_file_name"),
      field("sizeBytes", &F::size_bytes, "size_bytes"),
      field("hash", &F::hash, "hash"),
      field("hashMs", &F::hash_ms, "hash_ms"),
      field("creationTime", &F::creation_time, "creation_time"),
      field("modifiedMs", &F::modified_ms, "modified_ms"),
      field("fileCreatedMs", &F::file_created_ms, "file_created_ms"),
      field("location", &F::location, "location"),
      field("embeddedLocation", &F::embedded_location, "embedded_location"),
      field("duration", &F::duration, "duration"),
      field("bitrate", &F::bitrate, "bitrate"),
      field("width", &F::width, "width"),
      field("height", &F::height, "height"),
      field("codec", &F::codec, "codec"),
      field("container", &F::container, "container"),
      field("suggestedProcessing", &F::suggested_processing, "suggested_processing"),
      field("actualProcessing", &F::actual_processing, "actual_processing"),
      field("transcodedPath", &F::transcoded_path, "transcoded_path"),
      field("transcodedMs", &F::transcoded_ms, "transcoded_ms"),
      field("createdMs", &F::created_ms, "created_ms"),
  };
  return specs;
}

std::span<const FieldSpec<Video>> RecordSchema<Video>::fields() {
  using V = Video;
  // kind becomes "video" when its JSON key is left out or its column is NULL, but a JSON null
  // fails. Its expression gets no table qualifier, so it is ambiguous in a join with another table
  // that has a kind column. files has no column and stays empty after a row is read.
  static const std::vector<FieldSpec<V>> specs = {
      field("id", &V::id, "id"),
      field("projectId", &V::project_id, "project_id"),
      defaulted_field("kind", &V::kind, "video", "kind", "COALESCE(kind,'video')"),
      field("sortSeq", &V::sort_seq, "sort_seq"),
      field("name", &V::name, "name"),
      field("meaning", &V::meaning, "meaning"),
      field("aspectRatio", &V::aspect_ratio, "aspect_ratio"),
      field("resolution", &V::resolution, "resolution"),
      field("position", &V::position, "position"),
      field("done", &V::done, "done"),
      field("addedMs", &V::added_ms, "added_ms"),
      field("files", &V::files),
  };
  return specs;
}

std::span<const FieldSpec<VideoFilePatch>> RecordSchema<VideoFilePatch>::fields() {
  using P = VideoFilePatch;
  // Every member is optional, so {} reads as a patch that changes nothing. Writing gives null both
  // for an untouched column and for one to be set NULL, so that difference is lost in JSON. Array
  // positions differ from VideoFile: sizeBytes is 0 here and 6 there.
  static const std::vector<FieldSpec<P>> specs = {
      field("sizeBytes", &P::size_bytes),
      field("hash", &P::hash),
      field("hashMs", &P::hash_ms),
      field("creationTime", &P::creation_time),
      field("modifiedMs", &P::modified_ms),
      field("fileCreatedMs", &P::file_created_ms),
      field("location", &P::location),
      field("embeddedLocation", &P::embedded_location),
      field("duration", &P::duration),
      field("bitrate", &P::bitrate),
      field("width", &P::width),
      field("height", &P::height),
      field("codec", &P::codec),
      field("container", &P::container),
      field("suggestedProcessing", &P::suggested_processing),
      field("actualProcessing", &P::actual_processing),
      field("originFilepath", &P::origin_filepath),
      field("inCaseFileName", &P::in_case_file_name),
      field("transcodedPath", &P::transcoded_path),
      field("transcodedMs", &P::transcoded_ms),
  };
  return specs;
}

}  // namespace vellicor
