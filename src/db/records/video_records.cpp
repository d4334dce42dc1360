#include "db/records/video_records.h"

namespace vellicor {

std::span<const FieldSpec<VideoFile>> RecordSchema<VideoFile>::fields() {
  using F = VideoFile;
  static const std::vector<FieldSpec<F>> specs = {
      field("id", &F::id),
      field("videoId", &F::video_id),
      field("seqIndex", &F::seq_index),
      field("fileName", &F::file_name),
      field("originFilepath", &F::origin_filepath),
      field("inCaseFileName", &F::in_case_file_name),
      field("sizeBytes", &F::size_bytes),
      field("hash", &F::hash),
      field("hashMs", &F::hash_ms),
      field("creationTime", &F::creation_time),
      field("modifiedMs", &F::modified_ms),
      field("fileCreatedMs", &F::file_created_ms),
      field("location", &F::location),
      field("embeddedLocation", &F::embedded_location),
      field("duration", &F::duration),
      field("bitrate", &F::bitrate),
      field("width", &F::width),
      field("height", &F::height),
      field("codec", &F::codec),
      field("container", &F::container),
      field("suggestedProcessing", &F::suggested_processing),
      field("actualProcessing", &F::actual_processing),
      field("transcodedPath", &F::transcoded_path),
      field("transcodedMs", &F::transcoded_ms),
      field("createdMs", &F::created_ms),
  };
  return specs;
}

std::span<const FieldSpec<Video>> RecordSchema<Video>::fields() {
  using V = Video;
  static const std::vector<FieldSpec<V>> specs = {
      field("id", &V::id),
      field("projectId", &V::project_id),
      defaulted_field("kind", &V::kind, "video"),
      field("sortSeq", &V::sort_seq),
      field("name", &V::name),
      field("meaning", &V::meaning),
      field("aspectRatio", &V::aspect_ratio),
      field("resolution", &V::resolution),
      field("position", &V::position),
      field("done", &V::done),
      field("addedMs", &V::added_ms),
      field("files", &V::files),
  };
  return specs;
}

std::span<const FieldSpec<VideoFilePatch>> RecordSchema<VideoFilePatch>::fields() {
  using P = VideoFilePatch;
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
